export interface ServeTier {
  /** 1–4; the fourth covers every later serve. */
  level: 1 | 2 | 3 | 4;
  code: string;
  label: string;
  explanation: string;
}

export const SERVE_TIERS: readonly ServeTier[] = [
  { level: 1, code: '1st', label: 'First serve', explanation: 'Opening serve of this streak. Least pressure — gold.' },
  {
    level: 2,
    code: '2nd',
    label: 'Second serve',
    explanation: 'Held serve once. Orange fill — a step up from 1st, not the same gold.',
  },
  { level: 3, code: '3rd', label: 'Third serve', explanation: 'Streak is on. Light green — more important than 2nd.' },
  { level: 4, code: '4th+', label: 'Fourth serve or later', explanation: 'Rare. Highest pressure — full green.' },
];

/** A whole number, at least 1; anything unreadable counts as the opening serve. */
export function servePosition(position: number | null | undefined): number {
  if (typeof position !== 'number' || !Number.isFinite(position)) return 1;
  return Math.max(1, Math.floor(position));
}

export function serveTier(position: number | null | undefined): ServeTier {
  return SERVE_TIERS[Math.min(servePosition(position), SERVE_TIERS.length) - 1]!;
}

export function ordinalSuffix(n: number): string {
  const lastTwo = Math.abs(n) % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return 'th';
  switch (Math.abs(n) % 10) {
    case 1:
      return 'st';
    case 2:
      return 'nd';
    case 3:
      return 'rd';
    default:
      return 'th';
  }
}

/** The text of a serve row's sequence chip: "1st", "2nd", … "11th", "21st". */
export function serveSequenceChip(position: number | null | undefined): string {
  const n = servePosition(position);
  return `${n}${ordinalSuffix(n)}`;
}
