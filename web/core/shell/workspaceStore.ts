import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';

/** Where an administration tab starts; empty values mean "not chosen". */
export interface AdminTabRequest {
  type: 'admin';
  initialView: string | null;
  initialEditionId: string | null;
  initialLeagueId: string | null;
  initialTeamId: string | null;
  initialUserId: string | null;
  initialMatchId: string | null;
  initialTab: string | null;
}

/** A match opened on its overview (`match`) or in the player (`video`). */
export interface MatchTabRequest {
  type: 'match' | 'video';
  matchId: string;
  /** The match title in its " – " form. */
  label: string;
  /** The catalogue's match record when the opener had it; features cast it to their own type. */
  match?: unknown;
  /** The scout file chosen to show; null means the primary one. */
  scoutFileId?: string | null;
  videoId?: string | null;
}

/** Tabs that exist at most once; opening one again replaces it in place. */
export type WorkspaceTabRequest =
  | AdminTabRequest
  | { type: 'my-teams' }
  | { type: 'search-members' }
  | { type: 'notifications' };

export type WorkspaceTab = { type: 'analytics' } | MatchTabRequest | WorkspaceTabRequest;

export type SingletonTabType = WorkspaceTabRequest['type'];
export type WorkspaceTabType = WorkspaceTab['type'];

/** Pane sizes in percent by pane id, as the resizable group reports them. */
export type PanelLayout = Record<string, number>;

export const ANALYTICS_TAB: WorkspaceTab = { type: 'analytics' };
export const ANALYTICS_KEY = 'analytics';

const SINGLETON_TYPES: ReadonlySet<WorkspaceTabType> = new Set<SingletonTabType>(['admin', 'my-teams', 'search-members', 'notifications']);

export function isSingleton(tab: WorkspaceTab): tab is WorkspaceTabRequest {
  return SINGLETON_TYPES.has(tab.type);
}

export function isMatchTab(tab: WorkspaceTab | undefined): tab is MatchTabRequest {
  return tab?.type === 'match' || tab?.type === 'video';
}

/** One key per open tab: singletons by type, matches by kind and id. */
export function tabKey(tab: WorkspaceTab): string {
  return isMatchTab(tab) ? `${tab.type}:${tab.matchId}` : tab.type;
}

/**
 * What makes two openings of a singleton the same tab. The administration
 * console is the same only when it would start on the same view with the same
 * choices; the others have one face.
 */
export function singletonIdentity(tab: WorkspaceTabRequest): string {
  if (tab.type !== 'admin') return tab.type;
  return [
    tab.initialView || 'root',
    tab.initialEditionId,
    tab.initialLeagueId,
    tab.initialTeamId,
    tab.initialUserId,
    tab.initialMatchId,
    tab.initialTab,
  ]
    .map((value) => value ?? '')
    .join(':');
}

/** The part of the workspace that moves tabs around; pure so every rule can be tested alone. */
export interface TabsState {
  tabs: WorkspaceTab[];
  activeIndex: number;
  /** Key of the tab opened for a look only, which the next such opening replaces. */
  previewKey: string | null;
  /** In pin order. */
  pinnedKeys: string[];
}

export const INITIAL_TABS: TabsState = { tabs: [ANALYTICS_TAB], activeIndex: 0, previewKey: null, pinnedKeys: [] };

function indexOfKey(tabs: readonly WorkspaceTab[], key: string | null): number {
  return key === null ? -1 : tabs.findIndex((tab) => tabKey(tab) === key);
}

function activeKey(state: TabsState): string | null {
  const tab = state.tabs[state.activeIndex];
  return tab ? tabKey(tab) : null;
}

function replaceAt(tabs: readonly WorkspaceTab[], index: number, tab: WorkspaceTab): WorkspaceTab[] {
  return tabs.map((open, i) => (i === index ? tab : open));
}

export function openTabIn(state: TabsState, tab: WorkspaceTab, preview = false): TabsState {
  if (isSingleton(tab)) {
    const index = state.tabs.findIndex((open) => open.type === tab.type);
    if (index < 0) return { ...state, tabs: [...state.tabs, tab], activeIndex: state.tabs.length };
    const same = singletonIdentity(state.tabs[index] as WorkspaceTabRequest) === singletonIdentity(tab);
    return { ...state, tabs: same ? state.tabs : replaceAt(state.tabs, index, tab), activeIndex: index };
  }
  const key = tabKey(tab);
  const existing = indexOfKey(state.tabs, key);
  if (existing >= 0) {
    // The same match may come back with another file chosen; the tab follows the latest choice.
    return {
      ...state,
      tabs: replaceAt(state.tabs, existing, tab),
      activeIndex: existing,
      previewKey: !preview && state.previewKey === key ? null : state.previewKey,
    };
  }
  const previewIndex = indexOfKey(state.tabs, state.previewKey);
  if (preview && previewIndex >= 0) {
    return { ...state, tabs: replaceAt(state.tabs, previewIndex, tab), activeIndex: previewIndex, previewKey: key };
  }
  return {
    ...state,
    tabs: [...state.tabs, tab],
    activeIndex: state.tabs.length,
    previewKey: preview ? key : state.previewKey,
  };
}

export function promoteIn(state: TabsState, index: number): TabsState {
  const tab = state.tabs[index];
  if (!tab || tabKey(tab) !== state.previewKey) return state;
  return { ...state, previewKey: null };
}

/** Analytics first, then pinned tabs in pin order, then the rest as they were. */
function pinOrdered(tabs: readonly WorkspaceTab[], pinnedKeys: readonly string[]): WorkspaceTab[] {
  const byKey = new Map(tabs.map((tab) => [tabKey(tab), tab]));
  const analytics = tabs.filter((tab) => tab.type === 'analytics');
  const pinned = pinnedKeys.flatMap((key) => byKey.get(key) ?? []);
  const rest = tabs.filter((tab) => tab.type !== 'analytics' && !pinnedKeys.includes(tabKey(tab)));
  return [...analytics, ...pinned, ...rest];
}

export function togglePinIn(state: TabsState, index: number): TabsState {
  const tab = state.tabs[index];
  if (!tab || tab.type === 'analytics') return state;
  const key = tabKey(tab);
  const pinning = !state.pinnedKeys.includes(key);
  const pinnedKeys = pinning ? [...state.pinnedKeys, key] : state.pinnedKeys.filter((other) => other !== key);
  const tabs = pinOrdered(state.tabs, pinnedKeys);
  return {
    tabs,
    pinnedKeys,
    activeIndex: Math.max(0, indexOfKey(tabs, activeKey(state))),
    previewKey: pinning && state.previewKey === key ? null : state.previewKey,
  };
}

/** Keeps the tabs `keep` accepts, and forgets pins and preview of the others. */
function keepOnly(state: TabsState, keep: (tab: WorkspaceTab, index: number) => boolean, fallback: (tabs: WorkspaceTab[]) => number): TabsState {
  const tabs = state.tabs.filter(keep);
  const keys = new Set(tabs.map(tabKey));
  const stillActive = indexOfKey(tabs, activeKey(state));
  return {
    tabs,
    activeIndex: stillActive >= 0 ? stillActive : fallback(tabs),
    previewKey: state.previewKey !== null && keys.has(state.previewKey) ? state.previewKey : null,
    pinnedKeys: state.pinnedKeys.filter((key) => keys.has(key)),
  };
}

export function closeIn(state: TabsState, index: number): TabsState {
  const tab = state.tabs[index];
  if (!tab || tab.type === 'analytics') return state;
  return keepOnly(
    state,
    (_, i) => i !== index,
    (tabs) => Math.min(index, tabs.length - 1),
  );
}

function isKeptAnyway(state: TabsState, tab: WorkspaceTab): boolean {
  return tab.type === 'analytics' || state.pinnedKeys.includes(tabKey(tab));
}

/** Which tabs a bulk close removes; each is also asked whether it would remove any. */
export type BulkClose = 'others' | 'right' | 'all';

function bulkKeeps(state: TabsState, kind: BulkClose, index: number): (tab: WorkspaceTab, i: number) => boolean {
  return (tab, i) => isKeptAnyway(state, tab) || (kind === 'others' && i === index) || (kind === 'right' && i <= index);
}

export function bulkCloseIn(state: TabsState, kind: BulkClose, index = -1): TabsState {
  if (kind !== 'all' && !state.tabs[index]) return state;
  return keepOnly(state, bulkKeeps(state, kind, index), () => 0);
}

/** Whether the bulk close would remove any tab (menus disable it otherwise). */
export function bulkCloseRemoves(state: TabsState, kind: BulkClose, index = -1): boolean {
  const keeps = bulkKeeps(state, kind, index);
  return state.tabs.some((tab, i) => !keeps(tab, i));
}

/**
 * Moves a tab within its own group: analytics stays first and pinned tabs
 * stay ahead of the others, so a drag cannot undo what pinning arranged.
 */
export function reorderIn(state: TabsState, from: number, to: number): TabsState {
  const tab = state.tabs[from];
  if (!tab || tab.type === 'analytics' || to < 0 || to >= state.tabs.length) return state;
  const pinnedCount = state.tabs.filter((open) => state.pinnedKeys.includes(tabKey(open))).length;
  const pinned = state.pinnedKeys.includes(tabKey(tab));
  const first = pinned ? 1 : 1 + pinnedCount;
  const last = pinned ? pinnedCount : state.tabs.length - 1;
  const target = Math.min(Math.max(to, first), last);
  if (target === from) return state;
  const tabs = [...state.tabs];
  tabs.splice(from, 1);
  tabs.splice(target, 0, tab);
  const order = tabs.map(tabKey);
  return {
    ...state,
    tabs,
    activeIndex: Math.max(0, indexOfKey(tabs, activeKey(state))),
    pinnedKeys: [...state.pinnedKeys].sort((a, b) => order.indexOf(a) - order.indexOf(b)),
  };
}

export function setActiveIn(state: TabsState, index: number): TabsState {
  if (!Number.isInteger(index) || index < 0 || index >= state.tabs.length) return state;
  return { ...state, activeIndex: index };
}

/** The part of the workspace that survives restarts. */
export interface SavedWorkspace {
  panelLayout: PanelLayout | null;
  leftPanelOpen: boolean;
  rightPanelOpen: boolean;
}

export const WORKSPACE_STORAGE_KEY = 'rallyscope-workspace';
export const WORKSPACE_VERSION = 2;
export const DEFAULT_SAVED_WORKSPACE: SavedWorkspace = { panelLayout: null, leftPanelOpen: true, rightPanelOpen: true };

function isPanelLayout(value: unknown): value is PanelLayout {
  return (
    typeof value === 'object' &&
    value !== null &&
    !Array.isArray(value) &&
    Object.values(value).every((size) => typeof size === 'number' && Number.isFinite(size))
  );
}

/** Pane visibility carries over from any version; sizes only from the current one, whose panes they describe. */
export function migrateWorkspace(persisted: unknown, version: number): SavedWorkspace {
  if (typeof persisted !== 'object' || persisted === null) return { ...DEFAULT_SAVED_WORKSPACE };
  const saved = persisted as Partial<Record<keyof SavedWorkspace, unknown>>;
  return {
    panelLayout: version >= WORKSPACE_VERSION && isPanelLayout(saved.panelLayout) ? saved.panelLayout : null,
    leftPanelOpen: typeof saved.leftPanelOpen === 'boolean' ? saved.leftPanelOpen : true,
    rightPanelOpen: typeof saved.rightPanelOpen === 'boolean' ? saved.rightPanelOpen : true,
  };
}

export interface WorkspaceState extends TabsState, SavedWorkspace {
  openTab(tab: WorkspaceTab, options?: { preview?: boolean }): void;
  promote(index: number): void;
  togglePin(index: number): void;
  close(index: number): void;
  closeOthers(index: number): void;
  closeToRight(index: number): void;
  closeAll(): void;
  reorder(from: number, to: number): void;
  setActiveIndex(index: number): void;
  toggleLeftPanel(): void;
  toggleRightPanel(): void;
  setLeftPanelOpen(open: boolean): void;
  setRightPanelOpen(open: boolean): void;
  setPanelLayout(layout: PanelLayout | null): void;
}

function tabsOf(state: TabsState): TabsState {
  return { tabs: state.tabs, activeIndex: state.activeIndex, previewKey: state.previewKey, pinnedKeys: state.pinnedKeys };
}

/**
 * The desktop workspace: its tabs live as long as the window (routes leave
 * "open this tab" here before going home), its panes' sizes and visibility
 * are kept across restarts.
 */
export const useWorkspace = create<WorkspaceState>()(
  persist(
    (set) => {
      const update = (change: (state: TabsState) => TabsState) => set((state) => change(tabsOf(state)));
      return {
        ...INITIAL_TABS,
        ...DEFAULT_SAVED_WORKSPACE,
        openTab: (tab, options) => update((state) => openTabIn(state, tab, options?.preview ?? false)),
        promote: (index) => update((state) => promoteIn(state, index)),
        togglePin: (index) => update((state) => togglePinIn(state, index)),
        close: (index) => update((state) => closeIn(state, index)),
        closeOthers: (index) => update((state) => bulkCloseIn(state, 'others', index)),
        closeToRight: (index) => update((state) => bulkCloseIn(state, 'right', index)),
        closeAll: () => update((state) => bulkCloseIn(state, 'all')),
        reorder: (from, to) => update((state) => reorderIn(state, from, to)),
        setActiveIndex: (index) => update((state) => setActiveIn(state, index)),
        toggleLeftPanel: () => set((state) => ({ leftPanelOpen: !state.leftPanelOpen })),
        toggleRightPanel: () => set((state) => ({ rightPanelOpen: !state.rightPanelOpen })),
        setLeftPanelOpen: (open) => set({ leftPanelOpen: open }),
        setRightPanelOpen: (open) => set({ rightPanelOpen: open }),
        setPanelLayout: (layout) => set({ panelLayout: layout }),
      };
    },
    {
      name: WORKSPACE_STORAGE_KEY,
      version: WORKSPACE_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: (state): SavedWorkspace => ({
        panelLayout: state.panelLayout,
        leftPanelOpen: state.leftPanelOpen,
        rightPanelOpen: state.rightPanelOpen,
      }),
      migrate: migrateWorkspace,
      merge: (persisted, current) => ({ ...current, ...migrateWorkspace(persisted, WORKSPACE_VERSION) }),
    },
  ),
);

/** The workspace as a fresh window has it, for tests and sign-out. */
export function resetWorkspaceTabs(): void {
  useWorkspace.setState({ ...INITIAL_TABS });
}
