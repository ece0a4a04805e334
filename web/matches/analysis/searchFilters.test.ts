import { describe, expect, it } from 'vitest';
import type { ActionSearchFilter, RotationCondition } from '../scout/types';
import {
  conditionFields,
  differsFromStored,
  EMPTY_FILTER_FORM,
  filterFromForm,
  forcedPhase,
  formFromStored,
  hasStoredSearch,
  isEmptySearch,
  jerseyNumbers,
  otherSideZonesNote,
  sectionCounts,
  storedFilterCount,
  toggledNumber,
  withAddedCondition,
  withChangedCondition,
  withoutCondition,
  type FilterForm,
} from './searchFilters';

const form = (fields: Partial<FilterForm>): FilterForm => ({ ...EMPTY_FILTER_FORM, ...fields });
const condition = (fields: Partial<RotationCondition>): RotationCondition => ({
  team: 'home',
  type: 'setter_zone',
  player_num: 0,
  zone: 0,
  ...fields,
});

describe('the request a form sends', () => {
  it.each<[string, Partial<FilterForm>, ActionSearchFilter]>([
    ['nothing chosen', {}, {}],
    ['both teams send no team', { team: 'both' }, {}],
    ['home', { team: 'home' }, { team: 'home' }],
    ['away', { team: 'away' }, { team: 'away' }],
    ['several skills in the order chosen', { skills: ['block', 'service', 'freeball'] }, { skills: ['block', 'service', 'freeball'] }],
    ['a phase', { phase: 'BP' }, { phase: 'BP' }],
    ['all phases send no phase', { phase: 'all' }, {}],
    ['no blockers is a number too', { blockers: 0 }, { num_blockers: 0 }],
    ['three blockers', { blockers: 3 }, { num_blockers: 3 }],
    ['setter zones per side, ascending', { homeSetterZones: [4, 1], awaySetterZones: [6] }, { home_setter_zones: [1, 4], away_setter_zones: [6] }],
    ['players ascending', { playerNumbers: [12, 3, 7] }, { player_numbers: [3, 7, 12] }],
    ['an attack combination, trimmed', { attackType: '  X5 ' }, { attack_type: 'X5' }],
    ['a blank attack combination sends nothing', { attackType: '   ' }, {}],
    ['Rec Attack with Breakpoint chosen sends attack in side-out', { skills: ['rec_attack'], phase: 'BP' }, { skills: ['attack'], phase: 'SO' }],
    ['Trans Attack alone sends attack in break-point', { skills: ['trans_attack'] }, { skills: ['attack'], phase: 'BP' }],
    ['both attack kinds force nothing', { skills: ['rec_attack', 'trans_attack'] }, { skills: ['attack'] }],
    ['both attack kinds keep the phase control', { skills: ['rec_attack', 'trans_attack'], phase: 'SO' }, { skills: ['attack'], phase: 'SO' }],
    ['Attack beside Rec Attack goes once', { skills: ['attack', 'rec_attack', 'block'] }, { skills: ['attack', 'block'], phase: 'SO' }],
  ])('%s', (_case, fields, expected) => {
    expect(filterFromForm(form(fields))).toEqual(expected);
  });

  it('sends every field at once', () => {
    const all = form({
      team: 'away',
      skills: ['reception', 'dig'],
      phase: 'SO',
      blockers: 2,
      homeSetterZones: [2],
      awaySetterZones: [5, 3],
      playerNumbers: [9],
      attackType: 'V5',
    });
    expect(filterFromForm(all)).toEqual({
      team: 'away',
      skills: ['reception', 'dig'],
      phase: 'SO',
      num_blockers: 2,
      home_setter_zones: [2],
      away_setter_zones: [3, 5],
      player_numbers: [9],
      attack_type: 'V5',
    });
  });

  it.each([
    [[], null],
    [['rec_attack'], 'SO'],
    [['trans_attack', 'block'], 'BP'],
    [['rec_attack', 'trans_attack'], null],
  ] as const)('the attack kinds %j force the phase %s', (skills, phase) => {
    expect(forcedPhase(skills)).toBe(phase);
  });
});

describe('the form a stored search opens with', () => {
  it('reads every stored field back and sends the same request', () => {
    const stored: ActionSearchFilter = {
      team: 'home',
      skills: ['attack', 'set'],
      phase: 'SO',
      num_blockers: 1,
      home_setter_zones: [1, 6],
      player_numbers: [4],
      attack_type: 'X1',
    };
    const conditions = [condition({ zone: 3 })];
    const reopened = formFromStored(stored, conditions);
    expect(reopened.conditions).toEqual(conditions);
    expect(reopened.conditions[0]).not.toBe(conditions[0]);
    expect(filterFromForm(reopened)).toEqual(stored);
    expect(differsFromStored(reopened, stored, conditions)).toBe(false);
  });

  it('starts empty without a stored search', () => {
    expect(formFromStored(undefined, undefined)).toEqual(EMPTY_FILTER_FORM);
  });
});

describe('Apply and Clear All', () => {
  const stored: ActionSearchFilter = { skills: ['attack'], team: 'away' };
  const conditions = [condition({ type: 'setter_player', player_num: 7 })];

  it.each<[string, FilterForm, boolean]>([
    ['exactly the stored search cannot be applied again', formFromStored(stored, conditions), false],
    ['the same filter written in another key order is the same', form({ team: 'away', skills: ['attack'], conditions }), false],
    ['another team differs', form({ team: 'home', skills: ['attack'], conditions }), true],
    ['a condition less differs', form({ team: 'away', skills: ['attack'] }), true],
    ['a changed condition differs', form({ team: 'away', skills: ['attack'], conditions: [condition({ type: 'setter_player', player_num: 8 })] }), true],
  ])('%s', (_case, current, differs) => {
    expect(differsFromStored(current, stored, conditions)).toBe(differs);
  });

  it('an empty form differs from nothing stored by nothing, and is an empty search', () => {
    expect(differsFromStored(form({}), undefined, undefined)).toBe(false);
    expect(differsFromStored(form({}), {}, [])).toBe(false);
    expect(isEmptySearch(form({}))).toBe(true);
    expect(isEmptySearch(form({ conditions: [condition({})] }))).toBe(false);
    expect(isEmptySearch(form({ attackType: 'X1' }))).toBe(false);
  });

  it.each<[string, ActionSearchFilter | undefined, RotationCondition[] | undefined, unknown[] | undefined, boolean]>([
    ['nothing stored: clearing only closes', undefined, undefined, undefined, false],
    ['an empty filter and no conditions: still nothing', {}, [], undefined, false],
    ['a stored field', { team: 'home' }, [], undefined, true],
    ['stored conditions', {}, conditions, undefined, true],
    ['results, even none found', {}, [], [], true],
  ])('%s', (_case, filter, storedConditions, results, expected) => {
    expect(hasStoredSearch(filter, storedConditions, results)).toBe(expected);
  });
});

describe('counts', () => {
  it.each<[string, ActionSearchFilter | undefined, RotationCondition[] | undefined, number]>([
    ['nothing stored', undefined, undefined, 0],
    ['empty lists and blank text do not count', { skills: [], attack_type: '' }, [], 0],
    ['one per field, whatever the number of values', { skills: ['attack', 'block'], home_setter_zones: [1, 2, 3] }, [], 2],
    ['no blockers counts', { num_blockers: 0 }, [], 1],
    ['the conditions count as one field', { team: 'home' }, [condition({}), condition({ team: 'away' })], 2],
  ])('the filter button: %s', (_case, filter, storedConditions, expected) => {
    expect(storedFilterCount(filter, storedConditions)).toBe(expected);
  });

  it('each section counts what it has set', () => {
    expect(
      sectionCounts(
        form({
          team: 'home',
          skills: ['attack', 'block'],
          phase: 'SO',
          blockers: 0,
          homeSetterZones: [1],
          awaySetterZones: [2, 3],
          playerNumbers: [4, 5, 6],
          attackType: 'X1',
          conditions: [condition({})],
        }),
      ),
    ).toEqual({ team: 1, skills: 2, phase: 1, blockers: 1, setterZones: 3, players: 3, attackType: 1, conditions: 1 });
    expect(Object.values(sectionCounts(form({ attackType: ' ' })))).toEqual([0, 0, 0, 0, 0, 0, 0, 0]);
  });
});

describe('setter zones', () => {
  it('toggle into an ascending list', () => {
    expect(toggledNumber([5, 1], 3)).toEqual([1, 3, 5]);
    expect(toggledNumber([1, 3, 5], 3)).toEqual([1, 5]);
  });

  it.each<[string, 'home' | 'away', Partial<FilterForm>, string | null]>([
    ['home shown, away chosen', 'home', { awaySetterZones: [4, 1] }, 'Away also filtered: Z1, Z4'],
    ['away shown, home chosen', 'away', { homeSetterZones: [6] }, 'Home also filtered: Z6'],
    ['the shown side alone gives no note', 'home', { homeSetterZones: [2] }, null],
  ])('note: %s', (_case, shown, fields, note) => {
    expect(otherSideZonesNote(shown, form(fields))).toBe(note);
  });
});

describe('rotation conditions', () => {
  it('"+ Add" adds a home setter-zone condition with nothing chosen, up to four', () => {
    let conditions: RotationCondition[] = [];
    for (let n = 0; n < 5; n += 1) conditions = withAddedCondition(conditions);
    expect(conditions).toHaveLength(4);
    expect(conditions[3]).toEqual({ team: 'home', type: 'setter_zone', player_num: 0, zone: 0 });
  });

  it.each<[string, RotationCondition, Partial<RotationCondition>, RotationCondition]>([
    ['a new type resets player and zone', condition({ type: 'player_in_zone', player_num: 7, zone: 3 }), { type: 'setter_player' }, condition({ type: 'setter_player' })],
    ['the same type keeps them', condition({ type: 'player_in_zone', player_num: 7, zone: 3 }), { type: 'player_in_zone' }, condition({ type: 'player_in_zone', player_num: 7, zone: 3 })],
    ['the team changes alone', condition({ zone: 2 }), { team: 'away' }, condition({ team: 'away', zone: 2 })],
    ['a zone is set', condition({}), { zone: 5 }, condition({ zone: 5 })],
    ['a player is set', condition({ type: 'setter_player' }), { player_num: 11 }, condition({ type: 'setter_player', player_num: 11 })],
  ])('%s', (_case, before, change, after) => {
    const other = condition({ team: 'away', zone: 1 });
    expect(withChangedCondition([other, before], 1, change)).toEqual([other, after]);
  });

  it('removes one condition by position', () => {
    const [a, b, c] = [condition({ zone: 1 }), condition({ zone: 2 }), condition({ zone: 3 })];
    expect(withoutCondition([a, b, c], 1)).toEqual([a, c]);
  });

  it.each([
    ['setter_zone', { player: false, zone: true }],
    ['setter_player', { player: true, zone: false }],
    ['player_in_zone', { player: true, zone: true }],
  ] as const)('a %s condition asks for %j', (type, fields) => {
    expect(conditionFields(type)).toEqual(fields);
  });
});

it('offers the jersey numbers found in the actions, once each and ascending', () => {
  expect(jerseyNumbers([{ player_number: 12 }, { player_number: 3 }, { player_number: 12 }, { player_number: 1 }])).toEqual([1, 3, 12]);
  expect(jerseyNumbers([])).toEqual([]);
});
