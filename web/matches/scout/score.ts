import type { Side } from './types';

/** Kept as text for display; compare through `scoreDifference`. */
export interface PointScore {
  home: string;
  away: string;
}

// Scout files may put marker characters (a team letter, an asterisk) before the score.
const LEADING_MARKERS = /^[^0-9:]+/;

export function parseScore(point: string | null | undefined): PointScore {
  const rest = (point ?? '').replace(LEADING_MARKERS, '');
  const colon = rest.indexOf(':');
  if (colon < 0) return { home: '0', away: '0' };
  const home = rest.slice(0, colon).trim();
  const away = rest.slice(colon + 1).trim();
  return { home: home || '0', away: away || '0' };
}

function scoreNumber(text: string): number {
  const value = Number(text);
  return Number.isFinite(value) ? value : 0;
}

/** Home minus away, as numbers: above 0 means home leads. */
export function scoreDifference(score: PointScore): number {
  return scoreNumber(score.home) - scoreNumber(score.away);
}

/** The side ahead, or null on a tie. */
export function leadingSide(score: PointScore): Side | null {
  const difference = scoreDifference(score);
  if (difference === 0) return null;
  return difference > 0 ? 'home' : 'away';
}
