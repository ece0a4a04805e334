import { beforeEach, describe, expect, it } from 'vitest';
import { idsWithVisibility, isLeagueVisible, RAIL_PREFS_STORAGE_KEY, useRailPrefs } from './railPrefsStore';

const club = { id: 'serie-a', level: 'club' };
const otherClub = { id: 'liga', level: 'regional' };
const national = { id: 'vnl', level: 'national' };

function stored(): unknown {
  return JSON.parse(window.localStorage.getItem(RAIL_PREFS_STORAGE_KEY) ?? 'null');
}

describe('league visibility on the rail', () => {
  it.each([
    ['a club league, untouched', club, [], true],
    ['a club league, unticked', club, ['serie-a'], false],
    ['a league of another non-national level, untouched', otherClub, [], true],
    ['an international league, untouched', national, [], false],
    ['an international league, ticked', national, ['vnl'], true],
  ])('%s: visible %s', (_case, league, ids, visible) => {
    expect(isLeagueVisible(league, ids)).toBe(visible);
  });

  it('shows or hides a whole group whatever each league defaults to', () => {
    const leagues = [club, national, otherClub];
    const shown = idsWithVisibility(['serie-a'], leagues, true);
    expect(leagues.map((league) => isLeagueVisible(league, shown))).toEqual([true, true, true]);
    const hidden = idsWithVisibility(shown, leagues, false);
    expect(leagues.map((league) => isLeagueVisible(league, hidden))).toEqual([false, false, false]);
    expect(hidden).toEqual(['serie-a', 'liga']);
  });
});

describe('rail preferences store', () => {
  beforeEach(() => {
    useRailPrefs.setState({ hiddenLeagueIds: [] });
    window.localStorage.clear();
  });

  it('toggles a league in and out of the list and saves it under version 1', () => {
    useRailPrefs.getState().toggleLeague('vnl');
    useRailPrefs.getState().toggleLeague('serie-a');
    expect(stored()).toEqual({ state: { hiddenLeagueIds: ['vnl', 'serie-a'] }, version: 1 });
    useRailPrefs.getState().toggleLeague('vnl');
    expect(useRailPrefs.getState().hiddenLeagueIds).toEqual(['serie-a']);
  });

  it.each([
    ['the saved list', { state: { hiddenLeagueIds: ['a', 'b'] }, version: 1 }, ['a', 'b']],
    ['an older shape with a usable list', { state: { hiddenLeagueIds: ['a'] }, version: 0 }, ['a']],
    ['a list of the wrong kind', { state: { hiddenLeagueIds: [1, 2] }, version: 1 }, []],
    ['a missing list', { state: {}, version: 0 }, []],
  ])('loads %s', async (_case, saved, ids) => {
    window.localStorage.setItem(RAIL_PREFS_STORAGE_KEY, JSON.stringify(saved));
    await useRailPrefs.persist.rehydrate();
    expect(useRailPrefs.getState().hiddenLeagueIds).toEqual(ids);
  });

  it('survives stored text that is not JSON', async () => {
    window.localStorage.setItem(RAIL_PREFS_STORAGE_KEY, '{not json');
    await useRailPrefs.persist.rehydrate();
    expect(useRailPrefs.getState().hiddenLeagueIds).toEqual([]);
  });
});
