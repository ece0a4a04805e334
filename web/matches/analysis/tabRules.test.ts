import { describe, expect, it } from 'vitest';
import { isSetTab, overviewTabs, resolveActiveTab, tabAfterSearch, type TabContext } from './tabRules';

const SETS = ['set-a', 'set-b'];
const context = (fields: Partial<TabContext>): TabContext => ({ jsonStatus: 'available', setIds: [], hasSearchResults: false, ...fields });

describe('the overview tabs on offer', () => {
  it.each([
    ['available without sets: Stats only', context({}), { stats: true, players: false, scope: false }],
    ['available with sets: everything', context({ setIds: SETS }), { stats: true, players: true, scope: true }],
    ['processing with sets: Stats, Players and the scope', context({ jsonStatus: 'processing', setIds: SETS }), { stats: true, players: true, scope: true }],
    ['processing without sets: none', context({ jsonStatus: 'processing' }), { stats: false, players: false, scope: false }],
    ['missing: none', context({ jsonStatus: 'missing' }), { stats: false, players: false, scope: false }],
  ])('%s', (_case, tabContext, expected) => {
    expect(overviewTabs(tabContext)).toEqual(expected);
  });
});

describe('the tab that shows', () => {
  it.each([
    ['a set of another match gives way to the first set', 'set-of-another-match', context({ setIds: SETS }), 'set-a'],
    ['a known set stays', 'set-b', context({ setIds: SETS }), 'set-b'],
    ['the statistics stay with sets', 'stats', context({ setIds: SETS }), 'stats'],
    ['the players stay with sets', 'players', context({ setIds: SETS }), 'players'],
    ['the search stays while it has results', 'search', context({ setIds: SETS, hasSearchResults: true }), 'search'],
    ['the search without results falls back to the statistics', 'search', context({ setIds: SETS }), 'stats'],
    ['without sets the players give way to the statistics', 'players', context({}), 'stats'],
    ['without sets a set id gives way to the statistics', 'set-a', context({}), 'stats'],
    ['without sets the search with results stays', 'search', context({ hasSearchResults: true }), 'search'],
    ['without sets the search without results falls back', 'search', context({}), 'stats'],
    ['still processing, nothing is forced', 'set-a', context({ jsonStatus: 'processing' }), 'set-a'],
    ['still processing, a search without results stays with sets', 'search', context({ jsonStatus: 'processing', setIds: SETS }), 'search'],
    ['still processing with sets, an unknown tab gives way to the first set', 'gone', context({ jsonStatus: 'processing', setIds: SETS }), 'set-a'],
    ['no scout data, nothing is forced', 'stats', context({ jsonStatus: 'missing' }), 'stats'],
  ])('%s', (_case, remembered, tabContext, expected) => {
    expect(resolveActiveTab(remembered, tabContext)).toBe(expected);
  });

  it.each([
    ['stats', 'stats'],
    ['players', 'search'],
    ['set-a', 'search'],
    ['search', 'search'],
  ])('after a search from %s the panel shows %s', (from, to) => {
    expect(tabAfterSearch(from)).toBe(to);
  });

  it('tells a set tab from the others', () => {
    expect(isSetTab('set-b', SETS)).toBe(true);
    expect(isSetTab('stats', SETS)).toBe(false);
  });
});
