import { beforeEach, describe, expect, it } from 'vitest';
import {
  bulkCloseIn,
  bulkCloseRemoves,
  closeIn,
  INITIAL_TABS,
  migrateWorkspace,
  openTabIn,
  promoteIn,
  reorderIn,
  resetWorkspaceTabs,
  setActiveIn,
  singletonIdentity,
  tabKey,
  togglePinIn,
  useWorkspace,
  WORKSPACE_STORAGE_KEY,
  type AdminTabRequest,
  type TabsState,
  type WorkspaceTab,
} from './workspaceStore';

const match = (id: string, extra: Partial<WorkspaceTab> = {}): WorkspaceTab => ({ type: 'match', matchId: id, label: `Match ${id}`, ...extra }) as WorkspaceTab;
const video = (id: string): WorkspaceTab => ({ type: 'video', matchId: id, label: `Match ${id}` });
const admin = (view: string | null, more: Partial<AdminTabRequest> = {}): AdminTabRequest => ({
  type: 'admin',
  initialView: view,
  initialEditionId: null,
  initialLeagueId: null,
  initialTeamId: null,
  initialUserId: null,
  initialMatchId: null,
  initialTab: null,
  ...more,
});

/** Opens each tab in turn (a tuple's flag asks for preview) from a fresh window. */
function opened(...tabs: Array<WorkspaceTab | [WorkspaceTab, boolean]>): TabsState {
  return tabs.reduce<TabsState>((state, entry) => (Array.isArray(entry) ? openTabIn(state, entry[0], entry[1]) : openTabIn(state, entry)), INITIAL_TABS);
}

const keys = (state: TabsState) => state.tabs.map(tabKey);
const active = (state: TabsState) => tabKey(state.tabs[state.activeIndex]!);

describe('tab keys and identities', () => {
  it.each<[WorkspaceTab, string]>([
    [{ type: 'analytics' }, 'analytics'],
    [match('7'), 'match:7'],
    [video('7'), 'video:7'],
    [admin('admin-users'), 'admin'],
    [{ type: 'my-teams' }, 'my-teams'],
    [{ type: 'search-members' }, 'search-members'],
    [{ type: 'notifications' }, 'notifications'],
  ])('%j has key %s', (tab, key) => {
    expect(tabKey(tab)).toBe(key);
  });

  it('names an administration tab by its view ("root" when none) and its six initial values', () => {
    expect(singletonIdentity(admin(null))).toBe('root::::::');
    expect(singletonIdentity(admin('admin-team-detail', { initialEditionId: '7', initialTeamId: '9', initialTab: 'members' }))).toBe(
      'admin-team-detail:7::9:::members',
    );
    expect(singletonIdentity({ type: 'my-teams' })).toBe('my-teams');
  });
});

describe('opening tabs', () => {
  it('starts with the analytics tab alone, active, with nothing pinned or in preview', () => {
    expect(INITIAL_TABS).toEqual({ tabs: [{ type: 'analytics' }], activeIndex: 0, previewKey: null, pinnedKeys: [] });
  });

  it.each<[string, TabsState, string[], string, string | null]>([
    ['a new tab is appended and activated', opened(match('1')), ['analytics', 'match:1'], 'match:1', null],
    ['a preview opening marks the new tab', opened([match('1'), true]), ['analytics', 'match:1'], 'match:1', 'match:1'],
    [
      'a second preview replaces the first in place',
      opened([match('1'), true], match('2'), [match('3'), true]),
      ['analytics', 'match:3', 'match:2'],
      'match:3',
      'match:3',
    ],
    [
      'an open key is activated, and a plain opening ends its preview',
      opened([match('1'), true], match('2'), match('1')),
      ['analytics', 'match:1', 'match:2'],
      'match:1',
      null,
    ],
    [
      'an open key opened as preview again keeps its preview state',
      opened([match('1'), true], match('2'), [match('1'), true]),
      ['analytics', 'match:1', 'match:2'],
      'match:1',
      'match:1',
    ],
    ['match and video tabs of one match are two tabs', opened(match('1'), video('1')), ['analytics', 'match:1', 'video:1'], 'video:1', null],
    ['a plain opening leaves another preview alone', opened([match('1'), true], match('2')), ['analytics', 'match:1', 'match:2'], 'match:2', 'match:1'],
    ['the analytics tab is only activated', opened(match('1'), { type: 'analytics' }), ['analytics', 'match:1'], 'analytics', null],
  ])('%s', (_, state, tabKeys, activeKey, previewKey) => {
    expect(keys(state)).toEqual(tabKeys);
    expect(active(state)).toBe(activeKey);
    expect(state.previewKey).toBe(previewKey);
  });

  it('takes the latest choice of file when a match comes back', () => {
    const state = opened(match('1', { scoutFileId: 'a' }), match('2'), match('1', { scoutFileId: 'b' }));
    expect(state.tabs[1]).toMatchObject({ matchId: '1', scoutFileId: 'b' });
  });

  it('ignores the preview flag for singletons', () => {
    const state = opened([match('1'), true], [{ type: 'my-teams' }, true]);
    expect(keys(state)).toEqual(['analytics', 'match:1', 'my-teams']);
    expect(state.previewKey).toBe('match:1');
  });

  it('activates an open singleton of the same identity without replacing it', () => {
    const first = admin('admin-users');
    const state = opened(first, match('1'), admin('admin-users'));
    expect(state.tabs[1]).toBe(first);
    expect(active(state)).toBe('admin');
  });

  it('replaces an administration tab with another view in place and activates it', () => {
    const state = opened(admin('admin-users'), match('1'), admin('admin-teams'), match('2'), admin('admin-team-detail', { initialTeamId: '9' }));
    expect(keys(state)).toEqual(['analytics', 'admin', 'match:1', 'match:2']);
    expect(state.tabs[1]).toMatchObject({ initialView: 'admin-team-detail', initialTeamId: '9' });
    expect(state.activeIndex).toBe(1);
  });
});

describe('promoting and pinning', () => {
  it('promotes only the preview tab', () => {
    const state = opened(match('1'), [match('2'), true]);
    expect(promoteIn(state, 1).previewKey).toBe('match:2');
    expect(promoteIn(state, 2).previewKey).toBeNull();
  });

  it('keeps a promoted tab when the next preview opens', () => {
    const state = openTabIn(promoteIn(opened([match('1'), true]), 1), match('2'), true);
    expect(keys(state)).toEqual(['analytics', 'match:1', 'match:2']);
  });

  it('orders analytics first, then pinned tabs in pin order, then the rest as they were; the active tab stays', () => {
    let state = opened(match('1'), match('2'), match('3'), match('4'));
    state = setActiveIn(state, 2);
    state = togglePinIn(state, 4); // match:4
    expect(keys(state)).toEqual(['analytics', 'match:4', 'match:1', 'match:2', 'match:3']);
    state = togglePinIn(state, 3); // match:2
    expect(keys(state)).toEqual(['analytics', 'match:4', 'match:2', 'match:1', 'match:3']);
    expect(state.pinnedKeys).toEqual(['match:4', 'match:2']);
    expect(active(state)).toBe('match:2');
    state = togglePinIn(state, 1); // unpin match:4
    expect(keys(state)).toEqual(['analytics', 'match:2', 'match:4', 'match:1', 'match:3']);
    expect(state.pinnedKeys).toEqual(['match:2']);
    expect(active(state)).toBe('match:2');
  });

  it('never pins the analytics tab', () => {
    const state = opened(match('1'));
    expect(togglePinIn(state, 0)).toBe(state);
  });

  it('ends the preview state of a tab it pins', () => {
    const state = togglePinIn(opened([match('1'), true]), 1);
    expect(state.previewKey).toBeNull();
    expect(state.pinnedKeys).toEqual(['match:1']);
  });
});

describe('closing', () => {
  it('never closes the analytics tab', () => {
    const state = opened(match('1'));
    expect(closeIn(state, 0)).toBe(state);
  });

  it.each<[string, TabsState, number, string[], string]>([
    ['another tab: the active one stays', setActiveIn(opened(match('1'), match('2'), match('3')), 3), 1, ['analytics', 'match:2', 'match:3'], 'match:3'],
    ['the active tab: the one now at its place', setActiveIn(opened(match('1'), match('2'), match('3')), 2), 2, ['analytics', 'match:1', 'match:3'], 'match:3'],
    ['the active last tab: the new last', opened(match('1'), match('2')), 2, ['analytics', 'match:1'], 'match:1'],
  ])('%s', (_, state, index, tabKeys, activeKey) => {
    const next = closeIn(state, index);
    expect(keys(next)).toEqual(tabKeys);
    expect(active(next)).toBe(activeKey);
  });

  it('forgets the pin and preview state of a closed tab', () => {
    let state = togglePinIn(opened(match('1'), [match('2'), true]), 1);
    state = closeIn(closeIn(state, 2), 1);
    expect(state).toMatchObject({ pinnedKeys: [], previewKey: null });
    expect(keys(state)).toEqual(['analytics']);
  });

  // analytics, pinned match:4, then match:1, match:2 (preview), match:3
  const crowd = () => togglePinIn(opened(match('1'), [match('2'), true], match('3'), match('4')), 4);

  it.each<[string, (state: TabsState) => TabsState, string[]]>([
    ['close others keeps analytics, the pinned tabs and the given tab', (state) => bulkCloseIn(state, 'others', 3), ['analytics', 'match:4', 'match:2']],
    ['close to the right keeps the tabs up to the given one', (state) => bulkCloseIn(state, 'right', 3), ['analytics', 'match:4', 'match:1', 'match:2']],
    ['close all keeps analytics and the pinned tabs', (state) => bulkCloseIn(state, 'all'), ['analytics', 'match:4']],
  ])('%s', (_, close, tabKeys) => {
    expect(keys(close(crowd()))).toEqual(tabKeys);
  });

  it('keeps the active tab through a bulk close when it stays, else activates the first', () => {
    const state = setActiveIn(crowd(), 2);
    expect(active(bulkCloseIn(state, 'others', 2))).toBe('match:1');
    expect(active(bulkCloseIn(state, 'right', 3))).toBe('match:1');
    expect(bulkCloseIn(state, 'all').activeIndex).toBe(0);
    expect(bulkCloseIn(state, 'others', 4).activeIndex).toBe(0);
  });

  it('drops the preview state with the preview tab', () => {
    expect(bulkCloseIn(crowd(), 'right', 3).previewKey).toBe('match:2');
    expect(bulkCloseIn(crowd(), 'all').previewKey).toBeNull();
  });

  it.each<[string, TabsState, 'others' | 'right' | 'all', number, boolean]>([
    ['others with only kept tabs around', togglePinIn(opened(match('1'), match('2')), 1), 'others', 2, false],
    ['others with a closable neighbour', opened(match('1'), match('2')), 'others', 2, true],
    ['to the right of the last tab', opened(match('1'), match('2')), 'right', 2, false],
    ['to the right with a pinned tab only', togglePinIn(opened(match('1')), 1), 'right', 0, false],
    ['to the right with an unpinned tab after', opened(match('1'), match('2')), 'right', 1, true],
    ['all with analytics alone', INITIAL_TABS, 'all', -1, false],
    ['all with a match open', opened(match('1')), 'all', -1, true],
  ])('a bulk close %s: removes something = %s', (_, state, kind, index, removes) => {
    expect(bulkCloseRemoves(state, kind, index)).toBe(removes);
  });
});

describe('reordering and activation', () => {
  it('moves a tab and keeps the active tab active', () => {
    const state = reorderIn(setActiveIn(opened(match('1'), match('2'), match('3')), 1), 1, 3);
    expect(keys(state)).toEqual(['analytics', 'match:2', 'match:3', 'match:1']);
    expect(active(state)).toBe('match:1');
  });

  it('keeps analytics first and pinned tabs ahead of the rest', () => {
    const pinned = togglePinIn(togglePinIn(opened(match('1'), match('2'), match('3')), 2), 3);
    expect(keys(pinned)).toEqual(['analytics', 'match:2', 'match:3', 'match:1']);
    expect(reorderIn(pinned, 0, 2)).toBe(pinned);
    expect(keys(reorderIn(pinned, 3, 1))).toEqual(['analytics', 'match:2', 'match:3', 'match:1']);
    const swapped = reorderIn(pinned, 2, 0);
    expect(keys(swapped)).toEqual(['analytics', 'match:3', 'match:2', 'match:1']);
    // Pin order follows the drag, so the next pin toggle keeps it.
    expect(swapped.pinnedKeys).toEqual(['match:3', 'match:2']);
  });

  it.each([-1, 3, 1.5, Number.NaN])('ignores an active index of %s', (index) => {
    const state = opened(match('1'), match('2'));
    expect(setActiveIn(state, index)).toBe(state);
  });
});

describe('the saved part', () => {
  it.each<[string, unknown, number, object]>([
    ['current data is kept', { panelLayout: { 'ws-left': 20, 'ws-right': 25 }, leftPanelOpen: false, rightPanelOpen: false }, 2, { panelLayout: { 'ws-left': 20, 'ws-right': 25 }, leftPanelOpen: false, rightPanelOpen: false }],
    ['older data keeps visibility and loses sizes', { panelLayout: [18, 58, 24], leftPanelOpen: false, rightPanelOpen: true }, 1, { panelLayout: null, leftPanelOpen: false, rightPanelOpen: true }],
    ['older sizes of the current shape are dropped too', { panelLayout: { 'ws-left': 20 } }, 0, { panelLayout: null, leftPanelOpen: true, rightPanelOpen: true }],
    ['a broken layout is dropped', { panelLayout: { 'ws-left': 'wide' }, leftPanelOpen: 'no' }, 2, { panelLayout: null, leftPanelOpen: true, rightPanelOpen: true }],
    ['nothing at all starts over', null, 2, { panelLayout: null, leftPanelOpen: true, rightPanelOpen: true }],
  ])('%s', (_, persisted, version, expected) => {
    expect(migrateWorkspace(persisted, version)).toEqual(expected);
  });

  beforeEach(() => {
    window.localStorage.clear();
    resetWorkspaceTabs();
  });

  it('stores only the panes under its key, version 2', () => {
    const store = useWorkspace.getState();
    store.openTab(match('1'));
    store.toggleLeftPanel();
    store.setPanelLayout({ 'ws-left': 22, 'ws-center': 54, 'ws-right': 24 });
    const saved = JSON.parse(window.localStorage.getItem(WORKSPACE_STORAGE_KEY) ?? 'null') as unknown;
    expect(saved).toEqual({
      state: { panelLayout: { 'ws-left': 22, 'ws-center': 54, 'ws-right': 24 }, leftPanelOpen: false, rightPanelOpen: true },
      version: 2,
    });
  });

  it('loads older stored data with the sizes dropped', async () => {
    window.localStorage.setItem(WORKSPACE_STORAGE_KEY, JSON.stringify({ state: { panelLayout: [1, 2, 3], rightPanelOpen: false }, version: 1 }));
    await useWorkspace.persist.rehydrate();
    expect(useWorkspace.getState()).toMatchObject({ panelLayout: null, leftPanelOpen: true, rightPanelOpen: false });
    expect(useWorkspace.getState().tabs).toEqual([{ type: 'analytics' }]);
  });

  it('runs every operation through the store', () => {
    const store = useWorkspace.getState();
    store.openTab(match('1'), { preview: true });
    store.openTab(match('2'));
    store.promote(1);
    store.togglePin(2);
    store.reorder(2, 1);
    store.setActiveIndex(2);
    store.closeToRight(0);
    expect(keys(useWorkspace.getState())).toEqual(['analytics', 'match:2']);
    store.openTab(match('3'));
    store.closeOthers(1);
    store.close(1);
    expect(keys(useWorkspace.getState())).toEqual(['analytics']);
    store.openTab(match('4'));
    store.closeAll();
    expect(useWorkspace.getState()).toMatchObject({ tabs: [{ type: 'analytics' }], activeIndex: 0, previewKey: null, pinnedKeys: [] });
    store.toggleRightPanel();
    store.setLeftPanelOpen(false);
    store.setRightPanelOpen(true);
    expect(useWorkspace.getState()).toMatchObject({ leftPanelOpen: false, rightPanelOpen: true });
  });
});
