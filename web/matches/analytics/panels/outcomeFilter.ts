// The starting lineups can be narrowed to sets with a given outcome: the set
// itself, the set before it, or the whole match. Only one outcome applies at a
// time, so picking a value in one menu drops whatever another menu held.

export type OutcomeKey = 'won_set' | 'prev_set_won' | 'match_won';

export interface OutcomeFilter {
  key: OutcomeKey;
  value: boolean;
}

export interface OutcomeChoice {
  value: boolean;
  label: string;
  /** Said under the chips while this choice is active. */
  caption: string;
}

export interface OutcomeMenu {
  key: OutcomeKey;
  /** The chip's text while the menu holds no choice; also its "none" entry. */
  label: string;
  choices: readonly [OutcomeChoice, OutcomeChoice];
}

export const OUTCOME_MENUS: readonly OutcomeMenu[] = [
  {
    key: 'won_set',
    label: 'This set',
    choices: [
      { value: true, label: 'This set won', caption: 'Lineups in sets this team won.' },
      { value: false, label: 'This set lost', caption: 'Lineups in sets this team lost.' },
    ],
  },
  {
    key: 'prev_set_won',
    label: 'Previous set',
    choices: [
      { value: true, label: 'After a win', caption: 'Lineups in the set after a win.' },
      { value: false, label: 'After a loss', caption: 'Lineups in the set after a loss.' },
    ],
  },
  {
    key: 'match_won',
    label: 'This match',
    choices: [
      { value: true, label: 'Match won', caption: 'Lineups in matches this team won.' },
      { value: false, label: 'Match lost', caption: 'Lineups in matches this team lost.' },
    ],
  },
];

function activeChoice(outcome: OutcomeFilter | null | undefined): OutcomeChoice | undefined {
  if (!outcome) return undefined;
  return OUTCOME_MENUS.find((menu) => menu.key === outcome.key)?.choices.find((choice) => choice.value === outcome.value);
}

/** The request parameter of the outcome, or none. */
export function toParams(outcome: OutcomeFilter | null | undefined): Partial<Record<OutcomeKey, boolean>> {
  return outcome ? { [outcome.key]: outcome.value } : {};
}

/** The chip text of a menu: its active choice, else the menu's own name. */
export function menuLabel(menu: OutcomeMenu, outcome: OutcomeFilter | null | undefined): string {
  if (outcome?.key !== menu.key) return menu.label;
  return activeChoice(outcome)?.label ?? menu.label;
}

export function outcomeCaption(outcome: OutcomeFilter | null | undefined): string | null {
  return activeChoice(outcome)?.caption ?? null;
}

/**
 * The outcome after a pick in one menu: a value replaces any outcome; "none"
 * (null) clears the filter only when that menu held it.
 */
export function pickOutcome(current: OutcomeFilter | null | undefined, key: OutcomeKey, value: boolean | null): OutcomeFilter | null {
  if (value !== null) return { key, value };
  return current?.key === key ? null : (current ?? null);
}
