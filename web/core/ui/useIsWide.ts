import { useSyncExternalStore } from 'react';

/** Windows at least this wide get the desktop presentation; narrower ones the phone-style one. */
export const WIDE_MIN_WIDTH_PX = 1024;
export const WIDE_MEDIA_QUERY = `(min-width: ${WIDE_MIN_WIDTH_PX}px)`;

let cached: { source: Window['matchMedia']; list: MediaQueryList } | undefined;

// One query list per matchMedia implementation: snapshots are read on every
// render, and a replaced implementation (a test's) must still be honoured.
function mediaQuery(): MediaQueryList | null {
  const source = typeof window === 'undefined' ? undefined : window.matchMedia;
  if (typeof source !== 'function') return null;
  if (cached?.source !== source) cached = { source, list: source.call(window, WIDE_MEDIA_QUERY) };
  return cached.list;
}

/** The current answer, for decisions taken once (a route deciding where to go on entry). */
export function isWideNow(): boolean {
  return mediaQuery()?.matches ?? false;
}

function subscribe(onChange: () => void): () => void {
  const query = mediaQuery();
  if (!query) return () => undefined;
  query.addEventListener('change', onChange);
  return () => query.removeEventListener('change', onChange);
}

/** Re-renders when the window crosses the breakpoint. */
export function useIsWide(): boolean {
  return useSyncExternalStore(subscribe, isWideNow, () => true);
}
