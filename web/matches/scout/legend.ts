import { SERVE_TIERS } from './serveTier';

export interface LegendEntry {
  code: string;
  label: string;
  meaning: string;
}

export interface LegendTable {
  title: string;
  entries: readonly LegendEntry[];
}

export const NOTATION_LEGEND_BUTTON = 'Action notation legend';
export const NOTATION_LEGEND_TITLE = 'Action Notation';
export const NOTATION_LEGEND_INTRO =
  'What the letters and symbols on each action row mean — e.g. S Q ! = Service · Quick tempo · Poor.';

export const SKILL_LEGEND: LegendTable = {
  title: 'Skill',
  entries: [
    { code: 'S', label: 'Service', meaning: 'The serve that starts the rally.' },
    { code: 'R', label: 'Reception', meaning: "The pass that receives the opponent's serve." },
    {
      code: 'E',
      label: 'Set',
      meaning: 'The set that feeds an attacker (coded E, not S, to avoid clashing with Service).',
    },
    { code: 'A', label: 'Attack', meaning: 'A spike/attack attempt.' },
    { code: 'B', label: 'Block', meaning: 'A block attempt at the net.' },
    { code: 'D', label: 'Dig', meaning: "A defensive dig of an opponent's attack." },
    { code: 'F', label: 'Freeball', meaning: 'An easy, non-attacked ball sent over the net.' },
  ],
};

export const TEMPO_LEGEND: LegendTable = {
  title: 'Tempo',
  entries: [
    { code: 'Q', label: 'Quick', meaning: 'Quick-tempo set/attack, close to the setter.' },
    { code: 'U', label: 'Super', meaning: 'Super-quick tempo, faster than Quick.' },
    { code: 'N', label: 'Fast', meaning: 'Fast tempo, between Quick and Medium.' },
    { code: 'T', label: 'Tense', meaning: 'A tight, fast-tempo set.' },
    { code: 'M', label: 'Medium', meaning: 'Medium-tempo set.' },
    { code: 'H', label: 'High', meaning: 'High, slow-tempo set.' },
    { code: 'O', label: 'Other', meaning: "Doesn't fit the standard tempo codes." },
  ],
};

export const RESULT_LEGEND: LegendTable = {
  title: 'Result',
  entries: [
    { code: '#', label: 'Perfect', meaning: 'The best possible outcome — a kill, an ace, or a perfect pass.' },
    { code: '+', label: 'Positive', meaning: 'Good execution that keeps the team in control.' },
    { code: '!', label: 'Poor', meaning: 'Below-average execution.' },
    { code: '-', label: 'Bad', meaning: 'Weak execution that puts the team under pressure.' },
    {
      code: '/',
      label: 'Split (skill-dependent)',
      meaning:
        'Meaning flips by skill: a forced overpass is GOOD for the server, but an overpass or a blocked ball is BAD for the receiver/attacker.',
    },
    { code: '=', label: 'Error', meaning: 'The action directly costs the point (fault, net/out, ace allowed).' },
  ],
};

export const PHASE_LEGEND: LegendTable = {
  title: 'Phase',
  entries: [
    { code: 'SO', label: 'Side-out', meaning: 'This team was receiving serve when the rally started.' },
    { code: 'BP', label: 'Break-point', meaning: 'This team was serving when the rally started.' },
  ],
};

export const SERVE_SEQUENCE_LEGEND: LegendTable = {
  title: 'Serve sequence',
  entries: SERVE_TIERS.map((tier) => ({ code: tier.code, label: tier.label, meaning: tier.explanation })),
};

export const RUNNING_STATS_LEGEND: LegendTable = {
  title: 'Running stats',
  entries: [
    { code: 'T', label: 'Total', meaning: 'How many of this skill so far (this set).' },
    {
      code: 'E',
      label: 'Efficiency %',
      meaning: 'Net result so far: positives minus errors (and blocks, for attacks), as a % of total.',
    },
    { code: 'A', label: 'Ace %', meaning: 'Percentage of serves so far that were aces.' },
    { code: 'P', label: 'Positive %', meaning: 'Percentage of receptions so far that were positive (playable) passes.' },
    { code: 'K', label: 'Kill %', meaning: 'Percentage of attacks (or sets) so far that ended in a kill.' },
  ],
};

/** The tables of the notation popover, in display order. */
export const NOTATION_LEGEND: readonly LegendTable[] = [
  SKILL_LEGEND,
  TEMPO_LEGEND,
  RESULT_LEGEND,
  PHASE_LEGEND,
  SERVE_SEQUENCE_LEGEND,
  RUNNING_STATS_LEGEND,
];

/** Break-point rows stand out more than side-out rows; an unknown phase looks like side-out. */
export function phaseChipTone(phase: string | null | undefined): 'strong' | 'soft' {
  return phase === 'BP' ? 'strong' : 'soft';
}
