import { PHASE_LEGEND, RESULT_LEGEND, SKILL_LEGEND, TEMPO_LEGEND, type LegendTable } from '../scout/legend';

function labelsOf(table: LegendTable): ReadonlyMap<string, string> {
  return new Map(table.entries.map((entry) => [entry.code, entry.label]));
}

const SKILLS = labelsOf(SKILL_LEGEND);
const TEMPOS = labelsOf(TEMPO_LEGEND);
const RESULTS = labelsOf(RESULT_LEGEND);
const PHASES = labelsOf(PHASE_LEGEND);

/**
 * Spells a notation code out with the legend's own words, so hovering a chip
 * (or reading it aloud) says "Service" rather than "S". A code the legend does
 * not know stays as it is.
 */
export const notationLabel = {
  skill: (code: string) => SKILLS.get(code) ?? code,
  tempo: (code: string) => TEMPOS.get(code) ?? code,
  result: (code: string) => RESULTS.get(code) ?? code,
  phase: (code: string) => PHASES.get(code) ?? code,
};
