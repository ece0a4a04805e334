import { useState } from 'react';

/**
 * Tracks whether an image address failed to load, so the caller can fall back
 * to letters. A new address gets a new chance.
 */
export function useLoadableImage(url: string | null): { src: string | null; onError(): void } {
  const [failed, setFailed] = useState<string | null>(null);
  return {
    src: url !== null && failed !== url ? url : null,
    onError: () => setFailed(url),
  };
}
