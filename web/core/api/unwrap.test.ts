import { describe, expect, it } from 'vitest';
import { payloadOf, unwrap, unwrapList } from './unwrap';

const teams = [{ id: 't1' }, { id: 't2' }];

describe('list unwrapping', () => {
  it.each([
    ['missing payload', undefined, 'teams', []],
    ['null payload', null, 'teams', []],
    ['empty text', '', undefined, []],
    ['a bare list', teams, 'teams', teams],
    ['a bare list without a member name', teams, undefined, teams],
    ['a list under the named member', { teams, total: 2 }, 'teams', teams],
    ['a named member that is not a list', { teams: { id: 't1' } }, 'teams', { teams: { id: 't1' } }],
    ['an object without a member name', { id: 'u1' }, undefined, { id: 'u1' }],
    ['a list under another member', { matches: teams }, 'teams', { matches: teams }],
  ])('%s', (_case, payload, member, expected) => {
    expect(unwrap(payload, member)).toEqual(expected);
  });

  it('hands list callers an empty list when no list was found', () => {
    expect(unwrapList({ teams: { id: 't1' } }, 'teams')).toEqual([]);
    expect(unwrapList({ memberships: teams }, 'memberships')).toBe(teams);
  });

  it.each([
    ['the envelope payload', { data: { id: 1 }, message: 'ok' }, { id: 1 }],
    ['the body when the envelope has no data', { id: 1 }, { id: 1 }],
    ['the body when data is null', { data: null, id: 1 }, { data: null, id: 1 }],
    ['a bare list body', teams, teams],
  ])('payload: %s', (_case, body, expected) => {
    expect(payloadOf(body)).toEqual(expected);
  });
});
