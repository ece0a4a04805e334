import { useEffect, useRef, useSyncExternalStore } from 'react';

/**
 * Files dragged onto the desktop window never reach the page as drag events:
 * the host reports their paths and the pointer instead, and the app's drop
 * layer finds the match under the pointer by this attribute on its row.
 */
export const DROP_MATCH_ATTRIBUTE = 'data-drop-match-id';

export type DropPathsHandler = (paths: string[]) => void;

const handlers = new Map<string, DropPathsHandler>();

/**
 * A match row takes dropped paths itself while the user may manage its
 * media; unregistering leaves a newer handler of the same match in place.
 */
export function registerDropTarget(matchId: string, handler: DropPathsHandler): () => void {
  handlers.set(matchId, handler);
  return () => {
    if (handlers.get(matchId) === handler) handlers.delete(matchId);
  };
}

/** The handler the match's row registered, if any. */
export function dropTargetHandler(matchId: string): DropPathsHandler | undefined {
  return handlers.get(matchId);
}

/** Registers the row's handler while it is given; the latest handler is called without registering again. */
export function useDropTarget(matchId: string, handler: DropPathsHandler | undefined): void {
  const latest = useRef(handler);
  useEffect(() => {
    latest.current = handler;
  });
  const enabled = handler !== undefined;
  useEffect(() => (enabled ? registerDropTarget(matchId, (paths) => latest.current?.(paths)) : undefined), [matchId, enabled]);
}

let hoveredMatchId: string | null = null;
const hoverListeners = new Set<() => void>();

/** The match a desktop drag hovers now; null when none. */
export function setDropHover(matchId: string | null): void {
  if (matchId === hoveredMatchId) return;
  hoveredMatchId = matchId;
  hoverListeners.forEach((listener) => listener());
}

function subscribeHover(listener: () => void): () => void {
  hoverListeners.add(listener);
  return () => hoverListeners.delete(listener);
}

/** The match a desktop drag hovers, for rows to highlight themselves. */
export function useDropHoverMatchId(): string | null {
  return useSyncExternalStore(subscribeHover, () => hoveredMatchId);
}
