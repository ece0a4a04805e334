// Two teams' situational win rates side by side: one row per situation either
// team met, the better win rate marked.
import { bestOfTwo, isSmallSample } from '../metrics/colourRules';
import { formatFraction } from '../metrics/formats';
import type { SituationSplit, SituationsRecord } from './teamRecords';

export interface SituationSide {
  winPct: string;
  rallies: string;
  smallSample: boolean;
}

export interface SituationRow {
  label: string;
  sides: [SituationSide | null, SituationSide | null];
  better: 'first' | 'second' | null;
}

/** The card line of one team, or null when it has no rally. */
export function baselineLine(record: SituationsRecord | null): string | null {
  if (!record) return null;
  return `${formatFraction(record.baseline_win_pct)} baseline · ${record.total_rallies} rallies`;
}

function sideOf(split: SituationSplit | undefined): SituationSide | null {
  if (!split) return null;
  return { winPct: formatFraction(split.win_pct), rallies: `${split.rallies} rallies`, smallSample: isSmallSample(split.rallies) };
}

/** Situations are matched by label, in the order the first team lists them, then the second team's others. */
export function compareSituations(first: SituationsRecord | null, second: SituationsRecord | null): SituationRow[] {
  const ours = first?.splits ?? [];
  const theirs = second?.splits ?? [];
  const labels = [...new Set([...ours, ...theirs].map((split) => split.label))];
  return labels.map((label) => {
    const [a, b] = [ours.find((split) => split.label === label), theirs.find((split) => split.label === label)];
    return { label, sides: [sideOf(a), sideOf(b)], better: a && b ? bestOfTwo(a.win_pct, b.win_pct) : null };
  });
}
