import { beforeEach, describe, expect, it } from 'vitest';
import {
  EMPTY_TREE_PREFS,
  migrateTreePrefs,
  readTreePrefs,
  rememberId,
  revealedPrefs,
  TREE_PREFS_STORAGE_KEY,
  useTreePrefs,
} from './treePrefsStore';

const ids = (count: number, prefix = 'l') => Array.from({ length: count }, (_, i) => `${prefix}${i + 1}`);

function stored(): unknown {
  return JSON.parse(window.localStorage.getItem(TREE_PREFS_STORAGE_KEY) ?? 'null');
}

describe('remembered id lists', () => {
  it.each([
    ['adds to the end', ['a', 'b'], 'c', ['a', 'b', 'c']],
    ['moves a known id to the end', ['a', 'b', 'c'], 'a', ['b', 'c', 'a']],
    ['forgets the oldest past twelve', ids(12), 'l13', [...ids(12).slice(1), 'l13']],
    ['keeps twelve when a known id returns', ids(12), 'l1', [...ids(12).slice(1), 'l1']],
  ])('%s', (_case, before, id, after) => {
    expect(rememberId(before, id)).toEqual(after);
  });

  it('expanding a thirteenth league forgets the oldest expanded league', () => {
    useTreePrefs.setState({ ...EMPTY_TREE_PREFS });
    for (const id of ids(13)) useTreePrefs.getState().setLeagueExpanded(id, true);
    expect(useTreePrefs.getState().expandedLeagueIds).toEqual(ids(13).slice(1));
  });

  it('reveals a league and edition once, so a folded one stays folded', () => {
    const first = { ...EMPTY_TREE_PREFS, ...revealedPrefs(EMPTY_TREE_PREFS, 'l1', 'e1') };
    expect(first).toMatchObject({
      expandedLeagueIds: ['l1'],
      expandedEditionIds: ['e1'],
      revealedLeagueIds: ['l1'],
      revealedEditionIds: ['e1'],
    });
    const folded = { ...first, expandedLeagueIds: [], expandedEditionIds: [] };
    expect(revealedPrefs(folded, 'l1', 'e1')).toEqual({});
    expect(revealedPrefs(folded, null, 'e2')).toEqual({ revealedEditionIds: ['e1', 'e2'], expandedEditionIds: ['e2'] });
  });
});

describe('saved explorer preferences', () => {
  beforeEach(() => {
    useTreePrefs.setState({ ...EMPTY_TREE_PREFS });
    window.localStorage.clear();
  });

  it('saves the six lists under version 2', () => {
    const prefs = useTreePrefs.getState();
    prefs.setLeagueExcluded('l9', true);
    prefs.setEditionExcluded('e9', true);
    prefs.setLeagueExpanded('l1', true);
    prefs.setEditionExpanded('e1', true);
    prefs.reveal('l2', 'e2');
    expect(stored()).toEqual({
      state: {
        excludedLeagueIds: ['l9'],
        excludedEditionIds: ['e9'],
        expandedLeagueIds: ['l1', 'l2'],
        expandedEditionIds: ['e1', 'e2'],
        revealedLeagueIds: ['l2'],
        revealedEditionIds: ['e2'],
      },
      version: 2,
    });
    useTreePrefs.getState().setLeagueExcluded('l9', false);
    useTreePrefs.getState().setLeagueExpanded('l1', false);
    expect(useTreePrefs.getState()).toMatchObject({ excludedLeagueIds: [], expandedLeagueIds: ['l2'] });
  });

  it.each([
    [
      'version 1 keeps its exclusions and starts the rest empty',
      { state: { excludedLeagueIds: ['l1'], excludedEditionIds: ['e1'], expandedLeagueIds: ['l2'] }, version: 1 },
      { ...EMPTY_TREE_PREFS, excludedLeagueIds: ['l1'], excludedEditionIds: ['e1'] },
    ],
    [
      'version 2 as saved, trimmed to twelve and to strings',
      { state: { excludedLeagueIds: ['l1', 3], expandedLeagueIds: ids(14), revealedEditionIds: 'e1' }, version: 2 },
      { ...EMPTY_TREE_PREFS, excludedLeagueIds: ['l1'], expandedLeagueIds: ids(14).slice(2) },
    ],
    ['nothing usable', { state: null, version: 1 }, EMPTY_TREE_PREFS],
  ])('loads %s', async (_case, saved, expected) => {
    window.localStorage.setItem(TREE_PREFS_STORAGE_KEY, JSON.stringify(saved));
    await useTreePrefs.persist.rehydrate();
    expect(readTreePrefs(useTreePrefs.getState())).toEqual(expected);
  });

  it('migrates version 1 data read directly', () => {
    expect(migrateTreePrefs({ excludedLeagueIds: ['a'], revealedLeagueIds: ['b'] }, 1)).toEqual({
      ...EMPTY_TREE_PREFS,
      excludedLeagueIds: ['a'],
    });
  });
});
