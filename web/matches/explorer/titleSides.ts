const JOINER = ' vs ';

/**
 * A "home vs away" title as its two sides, so a narrow row can shorten each
 * side on its own and still show both teams; null for a title without them.
 */
export function titleSides(title: string): { home: string; joiner: string; away: string } | null {
  const at = title.indexOf(JOINER);
  if (at <= 0 || at + JOINER.length >= title.length) return null;
  return { home: title.slice(0, at), joiner: JOINER, away: title.slice(at + JOINER.length) };
}
