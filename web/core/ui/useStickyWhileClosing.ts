import { useRef } from 'react';

/**
 * The value as it was while `open` was last true. A dialog animating out
 * keeps showing what it showed instead of flashing the caller's reset state.
 */
export function useStickyWhileClosing<T>(value: T, open: boolean): T {
  const last = useRef(value);
  if (open) last.current = value;
  return open ? value : last.current;
}
