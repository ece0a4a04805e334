import { signTone, type SignTone } from '../../metrics/colourRules';

export const EMPTY_SITUATIONS_TEXT = "No rally data yet for this team. Re-aggregate the edition's matches to populate it.";
export const NO_SPLITS_TEXT = 'None of these situations occurred in the selected matches.';

/** Fewer rallies than this and a split's win rate is still noise. */
export const LOW_N_RALLIES = 20;
/** A win rate this close to the baseline is no real difference. */
export const DELTA_TOLERANCE = 0.01;

export function isLowN(rallies: number): boolean {
  return rallies < LOW_N_RALLIES;
}

export function deltaTone(delta: number): SignTone {
  return signTone(delta, DELTA_TOLERANCE);
}

export function ralliesText(rallies: number): string {
  return `${rallies} ${rallies === 1 ? 'rally' : 'rallies'}`;
}
