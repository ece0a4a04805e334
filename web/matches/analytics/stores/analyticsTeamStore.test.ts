import { beforeEach, describe, expect, it } from 'vitest';
import { ANALYTICS_TEAM_STORAGE_KEY, rememberedTeam, useAnalyticsTeamStore, withTeamChoice } from './analyticsTeamStore';

function stored(): unknown {
  return JSON.parse(window.localStorage.getItem(ANALYTICS_TEAM_STORAGE_KEY) ?? 'null');
}

describe('remembered analytics team', () => {
  it.each([
    ['among the pickable teams', { e1: 'ta' }, 'e1', ['ta', 'tb'], 'ta'],
    ['while the pickable list is still empty', { e1: 'ta' }, 'e1', [], 'ta'],
    ['no longer pickable', { e1: 'ta' }, 'e1', ['tb'], null],
    ['of another edition', { e2: 'ta' }, 'e1', ['ta'], null],
    ['never chosen', {}, 'e1', [], null],
  ])('%s', (_case, map, editionId, pickable, expected) => {
    expect(rememberedTeam(map, editionId, pickable)).toBe(expected);
  });

  it('replaces an edition entry on a new choice and removes it on none, leaving other editions alone', () => {
    const chosen = withTeamChoice({ e1: 'ta', e2: 'tc' }, 'e1', 'tb');
    expect(chosen).toEqual({ e1: 'tb', e2: 'tc' });
    expect(withTeamChoice(chosen, 'e1', null)).toEqual({ e2: 'tc' });
  });
});

describe('analytics team store', () => {
  beforeEach(() => {
    useAnalyticsTeamStore.setState({ teamsByEdition: {} });
    window.localStorage.clear();
  });

  it('saves the choice per edition under version 1 and forgets it on none', () => {
    useAnalyticsTeamStore.getState().chooseTeam('e1', 'ta');
    useAnalyticsTeamStore.getState().chooseTeam('e2', 'tb');
    expect(stored()).toEqual({ state: { teamsByEdition: { e1: 'ta', e2: 'tb' } }, version: 1 });
    useAnalyticsTeamStore.getState().chooseTeam('e1', null);
    expect(useAnalyticsTeamStore.getState().teamsByEdition).toEqual({ e2: 'tb' });
  });

  it.each([
    ['the saved map', { state: { teamsByEdition: { e1: 'ta' } }, version: 1 }, { e1: 'ta' }],
    ['a map with entries of the wrong kind', { state: { teamsByEdition: { e1: 7, e2: 'tb', e3: '' } }, version: 1 }, { e2: 'tb' }],
    ['a list instead of a map', { state: { teamsByEdition: ['ta'] }, version: 1 }, {}],
    ['an older shape without a map', { state: { team: 'ta' }, version: 0 }, {}],
  ])('loads %s', async (_case, saved, expected) => {
    window.localStorage.setItem(ANALYTICS_TEAM_STORAGE_KEY, JSON.stringify(saved));
    await useAnalyticsTeamStore.persist.rehydrate();
    expect(useAnalyticsTeamStore.getState().teamsByEdition).toEqual(expected);
  });

  it('survives stored text that is not JSON', async () => {
    window.localStorage.setItem(ANALYTICS_TEAM_STORAGE_KEY, '{not json');
    await useAnalyticsTeamStore.persist.rehydrate();
    expect(useAnalyticsTeamStore.getState().teamsByEdition).toEqual({});
  });
});
