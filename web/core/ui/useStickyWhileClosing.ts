import { useState } from 'react';

/**
 * The value as it was while `open` was last true. A dialog animating out
 * keeps showing what it showed instead of flashing the caller's reset state.
 */
export function useStickyWhileClosing<T>(value: T, open: boolean): T {
  // Kept in state, updated while rendering: React renders again at once with
  // the same value, so each open render settles in one extra pass.
  const [last, setLast] = useState(value);
  if (open && last !== value) setLast(value);
  return open ? value : last;
}
