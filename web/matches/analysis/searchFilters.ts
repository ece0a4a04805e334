import type { ActionSearchFilter, Phase, RotationCondition, RotationConditionType, Side } from '../scout/types';

/** The skill choices of the form; the two attack kinds go out as `attack` with a phase. */
export type SkillChoice =
  | 'service'
  | 'reception'
  | 'attack'
  | 'rec_attack'
  | 'trans_attack'
  | 'block'
  | 'dig'
  | 'set'
  | 'freeball';

export const SKILL_CHOICES: readonly { value: SkillChoice; label: string }[] = [
  { value: 'service', label: 'Service' },
  { value: 'reception', label: 'Reception' },
  { value: 'attack', label: 'Attack' },
  { value: 'rec_attack', label: 'Rec Attack' },
  { value: 'trans_attack', label: 'Trans Attack' },
  { value: 'block', label: 'Block' },
  { value: 'dig', label: 'Dig' },
  { value: 'set', label: 'Set' },
  { value: 'freeball', label: 'Freeball' },
];

export type TeamChoice = 'both' | Side;
export type PhaseChoice = 'all' | Phase;

export const TEAM_CHOICES: readonly { value: TeamChoice; label: string }[] = [
  { value: 'both', label: 'Both Teams' },
  { value: 'home', label: 'Home' },
  { value: 'away', label: 'Away' },
];

export const PHASE_CHOICES: readonly { value: PhaseChoice; label: string }[] = [
  { value: 'all', label: 'All Phases' },
  { value: 'SO', label: 'Sideout (SO)' },
  { value: 'BP', label: 'Breakpoint (BP)' },
];

export const BLOCKER_CHOICES = [0, 1, 2, 3] as const;
export const COURT_ZONES = [1, 2, 3, 4, 5, 6] as const;
export const MAX_ROTATION_CONDITIONS = 4;

/** What the "Advanced Filters" form holds while it is open. */
export interface FilterForm {
  team: TeamChoice;
  skills: SkillChoice[];
  phase: PhaseChoice;
  /** Null: any number of blockers. */
  blockers: number | null;
  homeSetterZones: number[];
  awaySetterZones: number[];
  playerNumbers: number[];
  attackType: string;
  conditions: RotationCondition[];
}

export const EMPTY_FILTER_FORM: Readonly<FilterForm> = {
  team: 'both',
  skills: [],
  phase: 'all',
  blockers: null,
  homeSetterZones: [],
  awaySetterZones: [],
  playerNumbers: [],
  attackType: '',
  conditions: [],
};

const ascending = (values: Iterable<number>) => [...new Set(values)].sort((a, b) => a - b);

/** Toggles one value in a list kept ascending, as the request sends it. */
export function toggledNumber(values: readonly number[], value: number): number[] {
  return values.includes(value) ? values.filter((other) => other !== value) : ascending([...values, value]);
}

export function toggledSkill(skills: readonly SkillChoice[], skill: SkillChoice): SkillChoice[] {
  return skills.includes(skill) ? skills.filter((other) => other !== skill) : [...skills, skill];
}

/**
 * The phase the two attack kinds impose: a reception attack is a side-out
 * attack and a transition attack a break-point one; asking for both asks for
 * every attack, so neither phase wins.
 */
export function forcedPhase(skills: readonly SkillChoice[]): Phase | null {
  const reception = skills.includes('rec_attack');
  const transition = skills.includes('trans_attack');
  if (reception === transition) return null;
  return reception ? 'SO' : 'BP';
}

function requestSkill(choice: SkillChoice): string {
  return choice === 'rec_attack' || choice === 'trans_attack' ? 'attack' : choice;
}

/** The search request's filter: only the fields the form sets, in a fixed shape so two equal forms compare equal. */
export function filterFromForm(form: FilterForm): ActionSearchFilter {
  const filter: ActionSearchFilter = {};
  if (form.team !== 'both') filter.team = form.team;
  const skills = [...new Set(form.skills.map(requestSkill))];
  if (skills.length > 0) filter.skills = skills;
  const phase = forcedPhase(form.skills) ?? (form.phase === 'all' ? null : form.phase);
  if (phase) filter.phase = phase;
  if (form.blockers !== null) filter.num_blockers = form.blockers;
  if (form.homeSetterZones.length > 0) filter.home_setter_zones = ascending(form.homeSetterZones);
  if (form.awaySetterZones.length > 0) filter.away_setter_zones = ascending(form.awaySetterZones);
  if (form.playerNumbers.length > 0) filter.player_numbers = ascending(form.playerNumbers);
  const attackType = form.attackType.trim();
  if (attackType) filter.attack_type = attackType;
  return filter;
}

const KNOWN_SKILLS = new Set<string>(SKILL_CHOICES.map((choice) => choice.value));

/**
 * The form that reproduces a stored filter. A stored attack with a phase
 * reads back as "Attack" with that phase, which sends the same request.
 */
export function formFromStored(
  filter: ActionSearchFilter | null | undefined,
  conditions: readonly RotationCondition[] | null | undefined,
): FilterForm {
  const stored = filter ?? {};
  return {
    team: stored.team === 'home' || stored.team === 'away' ? stored.team : 'both',
    skills: (stored.skills ?? []).filter((skill): skill is SkillChoice => KNOWN_SKILLS.has(skill)),
    phase: stored.phase === 'SO' || stored.phase === 'BP' ? stored.phase : 'all',
    blockers: typeof stored.num_blockers === 'number' ? stored.num_blockers : null,
    homeSetterZones: [...(stored.home_setter_zones ?? [])],
    awaySetterZones: [...(stored.away_setter_zones ?? [])],
    playerNumbers: [...(stored.player_numbers ?? [])],
    attackType: stored.attack_type ?? '',
    conditions: (conditions ?? []).map((condition) => ({ ...condition })),
  };
}

function isSetValue(value: unknown): boolean {
  if (value === undefined || value === null || value === '') return false;
  return !Array.isArray(value) || value.length > 0;
}

/**
 * How many fields the stored search uses, for the filter button's badge; the
 * rotation conditions count as one field, as they travel as one.
 */
export function storedFilterCount(
  filter: ActionSearchFilter | null | undefined,
  conditions: readonly RotationCondition[] | null | undefined,
): number {
  const fields = Object.values(filter ?? {}).filter(isSetValue).length;
  return fields + ((conditions?.length ?? 0) > 0 ? 1 : 0);
}

export type FilterSection =
  | 'team'
  | 'skills'
  | 'phase'
  | 'blockers'
  | 'setterZones'
  | 'players'
  | 'attackType'
  | 'conditions';

/** How many choices each section of the form has set, for its header. */
export function sectionCounts(form: FilterForm): Record<FilterSection, number> {
  return {
    team: form.team === 'both' ? 0 : 1,
    skills: form.skills.length,
    phase: form.phase === 'all' ? 0 : 1,
    blockers: form.blockers === null ? 0 : 1,
    setterZones: form.homeSetterZones.length + form.awaySetterZones.length,
    players: form.playerNumbers.length,
    attackType: form.attackType.trim() ? 1 : 0,
    conditions: form.conditions.length,
  };
}

function sameJson(a: unknown, b: unknown): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

/** The filter with its fields in the request's order, so key order cannot make two equal filters differ. */
function normalised(filter: ActionSearchFilter | null | undefined): ActionSearchFilter {
  return filterFromForm(formFromStored(filter, []));
}

/** Whether applying the form would change the stored search at all. */
export function differsFromStored(
  form: FilterForm,
  storedFilter: ActionSearchFilter | null | undefined,
  storedConditions: readonly RotationCondition[] | null | undefined,
): boolean {
  return (
    !sameJson(filterFromForm(form), normalised(storedFilter)) || !sameJson(form.conditions, storedConditions ?? [])
  );
}

/** Nothing to search for: applying such a form clears the search instead. */
export function isEmptySearch(form: FilterForm): boolean {
  return Object.keys(filterFromForm(form)).length === 0 && form.conditions.length === 0;
}

/** Whether "Clear All" has anything to clear, or would only close. */
export function hasStoredSearch(
  filter: ActionSearchFilter | null | undefined,
  conditions: readonly RotationCondition[] | null | undefined,
  results: readonly unknown[] | null | undefined,
): boolean {
  return storedFilterCount(filter, conditions) > 0 || results !== undefined && results !== null;
}

/** The setter zones chosen for the other side, as the note under the zone picker reads them. */
export function otherSideZonesNote(shown: Side, form: FilterForm): string | null {
  const zones = shown === 'home' ? form.awaySetterZones : form.homeSetterZones;
  if (zones.length === 0) return null;
  const side = shown === 'home' ? 'Away' : 'Home';
  return `${side} also filtered: ${ascending(zones).map((zone) => `Z${zone}`).join(', ')}`;
}

export const ROTATION_TYPES: readonly { value: RotationConditionType; label: string }[] = [
  { value: 'setter_zone', label: 'Setter Zone' },
  { value: 'setter_player', label: 'Setter #' },
  { value: 'player_in_zone', label: '# in Zone' },
];

/** Which of a condition's two values its type asks for. */
export function conditionFields(type: RotationConditionType): { player: boolean; zone: boolean } {
  return { player: type !== 'setter_zone', zone: type !== 'setter_player' };
}

/** "+ Add": a home setter-zone condition with nothing chosen, while fewer than four exist. */
export function withAddedCondition(conditions: readonly RotationCondition[]): RotationCondition[] {
  if (conditions.length >= MAX_ROTATION_CONDITIONS) return [...conditions];
  return [...conditions, { team: 'home', type: 'setter_zone', player_num: 0, zone: 0 }];
}

/** Changes one condition; a new type starts its player and zone over, since they meant something else. */
export function withChangedCondition(
  conditions: readonly RotationCondition[],
  index: number,
  change: Partial<RotationCondition>,
): RotationCondition[] {
  return conditions.map((condition, at) => {
    if (at !== index) return condition;
    const next = { ...condition, ...change };
    if (change.type !== undefined && change.type !== condition.type) return { ...next, player_num: 0, zone: 0 };
    return next;
  });
}

export function withoutCondition(conditions: readonly RotationCondition[], index: number): RotationCondition[] {
  return conditions.filter((_condition, at) => at !== index);
}

/** The jersey numbers found in the match's actions, ascending. */
export function jerseyNumbers(actions: readonly { player_number: number }[]): number[] {
  return ascending(actions.map((action) => action.player_number).filter((n) => Number.isFinite(n)));
}
