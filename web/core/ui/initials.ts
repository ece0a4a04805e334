/** First letters of first and last name, upper case; "?" when neither has one. */
export function personInitials(firstName?: string | null, lastName?: string | null): string {
  const letters = [firstName, lastName].map((part) => part?.trim().charAt(0) ?? '').join('');
  return letters ? letters.toUpperCase() : '?';
}

/** Up to three letters: the first of each of the name's first three words. */
export function teamInitials(name?: string | null): string {
  const words = name?.trim().split(/\s+/).filter(Boolean) ?? [];
  if (words.length === 0) return '?';
  return words
    .slice(0, 3)
    .map((word) => word.charAt(0))
    .join('')
    .toUpperCase();
}

/** One letter for a square badge: the name's first, upper case, or "?". */
export function badgeLetter(name?: string | null): string {
  const first = name?.trim().charAt(0);
  return first ? first.toUpperCase() : '?';
}

/**
 * A stable hue per seed, so a team keeps its colour everywhere it appears.
 * Java-style string hash over UTF-16 code units, kept to 16 bits.
 */
export function seededHue(seed: string): number {
  let hash = 0;
  for (let index = 0; index < seed.length; index += 1) {
    hash = (hash * 31 + seed.charCodeAt(index)) & 0xffff;
  }
  return hash % 360;
}
