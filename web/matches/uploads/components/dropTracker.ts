import type { FileDropEvent } from '../../../core/host/fileDrops';
import { DROP_MATCH_ATTRIBUTE } from '../dropTargets';
import { fileKind } from '../fileKinds';
import { fileNameFromPath } from '../../../core/host/files';

/** The same paths dropped on the same place again within this time are one drop reported twice. */
export const REPEATED_DROP_MS = 1000;

export interface DropView {
  /** Whether the hint that files can be attached shows. */
  hint: boolean;
  hoveredMatchId: string | null;
}

export interface DropTrackerDeps {
  /** The display's scale factor, by which physical pixels become page pixels. */
  scaleFactor(): number;
  viewport(): { width: number; height: number };
  elementAt(x: number, y: number): Element | null;
  now(): number;
  show(view: DropView): void;
  /** Attachable paths dropped on a match row (its id) or anywhere else (null). */
  drop(matchId: string | null, paths: string[]): void;
}

const attachable = (path: string) => fileKind(fileNameFromPath(path, '')) !== 'unsupported';

/**
 * Follows a desktop drag from enter to drop. Some hosts report the pointer in
 * physical pixels: once a position lies beyond the window, every later one is
 * divided by the scale factor.
 */
export function createDropTracker(deps: DropTrackerDeps): (event: FileDropEvent) => void {
  let physical = false;
  let hint = false;
  let lastDrop: { key: string; at: number } | null = null;

  const matchAt = ({ x, y }: FileDropEvent['position']): string | null => {
    const { width, height } = deps.viewport();
    if (!physical && (x > width + 1 || y > height + 1)) physical = true;
    const scale = physical ? deps.scaleFactor() : 1;
    const element = deps.elementAt(x / scale, y / scale);
    return element?.closest(`[${DROP_MATCH_ATTRIBUTE}]`)?.getAttribute(DROP_MATCH_ATTRIBUTE) ?? null;
  };

  return (event) => {
    switch (event.type) {
      case 'enter':
        hint = event.paths.some(attachable);
        deps.show({ hint, hoveredMatchId: matchAt(event.position) });
        return;
      case 'over':
        deps.show({ hint, hoveredMatchId: matchAt(event.position) });
        return;
      case 'leave':
        hint = false;
        deps.show({ hint, hoveredMatchId: null });
        return;
      case 'drop': {
        hint = false;
        deps.show({ hint, hoveredMatchId: null });
        const paths = event.paths.filter(attachable);
        if (paths.length === 0) return;
        const matchId = matchAt(event.position);
        const key = JSON.stringify([matchId, [...new Set(paths)].sort()]);
        const at = deps.now();
        if (lastDrop && lastDrop.key === key && at - lastDrop.at < REPEATED_DROP_MS) return;
        lastDrop = { key, at };
        deps.drop(matchId, paths);
      }
    }
  };
}
