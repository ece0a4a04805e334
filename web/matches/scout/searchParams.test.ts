import { describe, expect, it } from 'vitest';
import { actionSearchRequest, filterQueryParams, statsRequest } from './searchParams';
import type { ActionSearchFilter, RotationCondition } from './types';

const filter: ActionSearchFilter = {
  team: 'home',
  skills: ['attack', 'block'],
  phase: 'SO',
  num_blockers: 0,
  home_setter_zones: [1, 6],
  away_setter_zones: [],
  player_numbers: [7],
  attack_type: '',
};
const condition: RotationCondition = { team: 'away', type: 'setter_zone', player_num: 0, zone: 4 };

describe('search queries', () => {
  it('repeat a key once per list value, without brackets, and skip unset fields', () => {
    expect(filterQueryParams(filter, 'sc2').toString()).toBe(
      'team=home&skills=attack&skills=block&phase=SO&num_blockers=0&home_setter_zones=1&home_setter_zones=6&player_numbers=7&scout_id=sc2',
    );
  });

  it('leave the scout out for the primary file', () => {
    expect(filterQueryParams({}, null).toString()).toBe('');
  });

  it.each([
    ['no conditions', null, 'sc2', 'GET'],
    ['an empty condition list', [], null, 'GET'],
    ['conditions', [condition], 'sc2', 'POST'],
  ] as const)('with %s the action search is a %s', (_case, conditions, scoutId, method) => {
    expect(actionSearchRequest(filter, conditions, scoutId).method).toBe(method);
  });

  it('post the filter with its conditions and keep the scout in the query', () => {
    const request = actionSearchRequest({ skills: ['attack'] }, [condition], 'sc2');
    expect(request).toEqual({
      method: 'POST',
      params: new URLSearchParams('scout_id=sc2'),
      body: { skills: ['attack'], rotation_conditions: [condition] },
    });
  });

  it.each([
    ['conditions for the primary file', [condition], null, 'POST', ''],
    ['conditions for another file', [condition], 'sc2', 'GET', 'skills=attack&scout_id=sc2'],
    ['no conditions', [], null, 'GET', 'skills=attack'],
  ] as const)('statistics with %s', (_case, conditions, scoutId, method, query) => {
    const request = statsRequest({ skills: ['attack'] }, conditions, scoutId);
    expect(request.method).toBe(method);
    expect(request.params.toString()).toBe(query);
    if (request.method === 'POST') expect(request.body.rotation_conditions).toEqual([condition]);
  });
});
