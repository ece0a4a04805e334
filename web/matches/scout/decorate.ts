import type { DecoratedAction, ScoutAction } from './types';

const RESULT_SYMBOLS: Record<string, string> = {
  plus: '+',
  minus: '-',
  'double-plus': '#',
  'double-minus': '=',
  exclamation: '!',
  slash: '/',
};

const SKILL_CODES: Record<string, string> = {
  service: 'S',
  reception: 'R',
  // E, not S: S is taken by Service.
  set: 'E',
  attack: 'A',
  block: 'B',
  dig: 'D',
  freeball: 'F',
  'free ball': 'F',
  'free-ball': 'F',
  fb: 'F',
};

const TEMPO_CODES: Record<string, string> = {
  high: 'H',
  medium: 'M',
  quick: 'Q',
  tense: 'T',
  super: 'U',
  fast: 'N',
  other: 'O',
};

const HIT_TYPE_LABELS: Record<string, string> = {
  h: 'Hard',
  m: 'Medium',
  s: 'Soft',
  t: 'Tip',
  o: 'Other',
};

/** Scout files differ in case and stray blanks; a value we have no entry for is shown as it came. */
function lookUp(table: Record<string, string>, value: string | null | undefined): string {
  if (value === null || value === undefined) return '';
  const key = value.trim().toLowerCase();
  return Object.hasOwn(table, key) ? table[key]! : value;
}

export function resultSymbol(result: string | null | undefined): string {
  return lookUp(RESULT_SYMBOLS, result);
}

export function skillCode(skill: string | null | undefined): string {
  return lookUp(SKILL_CODES, skill);
}

export function tempoCode(skillType: string | null | undefined): string {
  return lookUp(TEMPO_CODES, skillType);
}

export function hitTypeLabel(hitType: string | null | undefined): string {
  return lookUp(HIT_TYPE_LABELS, hitType);
}

export function decorateAction<A extends ScoutAction>(action: A): A & DecoratedAction {
  return {
    ...action,
    _result_action_abbr: resultSymbol(action.result_action),
    _skill_abbr: skillCode(action.skill),
    _skill_type_abbr: tempoCode(action.skill_type),
    _hit_type_label: hitTypeLabel(action.details?.hit_type),
  };
}

export function decorateActions<A extends ScoutAction>(actions: readonly A[]): (A & DecoratedAction)[] {
  return actions.map(decorateAction);
}
