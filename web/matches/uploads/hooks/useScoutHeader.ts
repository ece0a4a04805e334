import { useEffect, useState } from 'react';
import { readChunk } from '../../../core/host/files';
import { readScoutHeader, SCOUT_HEADER_BYTES, type ScoutHeader } from '../scoutHeader';

/** The header of a scout file on disk; null when the host cannot read it. */
export async function readScoutHeaderAt(path: string): Promise<ScoutHeader | null> {
  const bytes = await readChunk(path, 0, SCOUT_HEADER_BYTES);
  return bytes ? readScoutHeader(bytes) : null;
}

/** The header of the scout file at `path`, once read; null while reading, without a path, or when unreadable. */
export function useScoutHeader(path: string | null | undefined): ScoutHeader | null {
  const [read, setRead] = useState<{ path: string; header: ScoutHeader | null } | null>(null);
  useEffect(() => {
    if (!path) return;
    let current = true;
    void readScoutHeaderAt(path).then((header) => {
      if (current) setRead({ path, header });
    });
    return () => {
      current = false;
    };
  }, [path]);
  return read && read.path === path ? read.header : null;
}
