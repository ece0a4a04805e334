import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';

export const TREE_PREFS_STORAGE_KEY = 'rallyscope-tree-prefs';
export const TREE_PREFS_VERSION = 2;

/** How many ids each expand/reveal list remembers; older ones fall off the front. */
export const REMEMBERED_IDS = 12;

export interface TreePrefs {
  /** Hidden from the tree. */
  excludedLeagueIds: string[];
  excludedEditionIds: string[];
  expandedLeagueIds: string[];
  expandedEditionIds: string[];
  /** Revealed once for the route's edition; a user who folds them again keeps them folded. */
  revealedLeagueIds: string[];
  revealedEditionIds: string[];
}

export const EMPTY_TREE_PREFS: TreePrefs = {
  excludedLeagueIds: [],
  excludedEditionIds: [],
  expandedLeagueIds: [],
  expandedEditionIds: [],
  revealedLeagueIds: [],
  revealedEditionIds: [],
};

/** Adds the id as the most recent one (moving it to the end) and keeps the newest twelve. */
export function rememberId(ids: readonly string[], id: string): string[] {
  const next = [...ids.filter((other) => other !== id), id];
  return next.slice(Math.max(0, next.length - REMEMBERED_IDS));
}

export function forgetId(ids: readonly string[], id: string): string[] {
  return ids.includes(id) ? ids.filter((other) => other !== id) : [...ids];
}

function stringList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : [];
}

function recentList(value: unknown): string[] {
  const ids = stringList(value);
  return ids.slice(Math.max(0, ids.length - REMEMBERED_IDS));
}

function fieldsOf(persisted: unknown): Record<string, unknown> {
  return typeof persisted === 'object' && persisted !== null ? (persisted as Record<string, unknown>) : {};
}

/** Saved data of the current version, with anything of the wrong kind dropped. */
export function readTreePrefs(persisted: unknown): TreePrefs {
  const saved = fieldsOf(persisted);
  return {
    excludedLeagueIds: stringList(saved.excludedLeagueIds),
    excludedEditionIds: stringList(saved.excludedEditionIds),
    expandedLeagueIds: recentList(saved.expandedLeagueIds),
    expandedEditionIds: recentList(saved.expandedEditionIds),
    revealedLeagueIds: recentList(saved.revealedLeagueIds),
    revealedEditionIds: recentList(saved.revealedEditionIds),
  };
}

/** Version 1 only knew the exclusions; what was open then starts closed. */
export function migrateTreePrefs(persisted: unknown, version: number): TreePrefs {
  if (version >= TREE_PREFS_VERSION) return readTreePrefs(persisted);
  const saved = fieldsOf(persisted);
  return {
    ...EMPTY_TREE_PREFS,
    excludedLeagueIds: stringList(saved.excludedLeagueIds),
    excludedEditionIds: stringList(saved.excludedEditionIds),
  };
}

interface TreePrefsState extends TreePrefs {
  setLeagueExpanded(leagueId: string, expanded: boolean): void;
  setEditionExpanded(editionId: string, expanded: boolean): void;
  /** Opens the route's league and edition unless they were revealed before. */
  reveal(leagueId: string | null, editionId: string): void;
  setLeagueExcluded(leagueId: string, excluded: boolean): void;
  setEditionExcluded(editionId: string, excluded: boolean): void;
  setExclusions(leagueIds: string[], editionIds: string[]): void;
}

const expandedList = (ids: readonly string[], id: string, expanded: boolean) =>
  expanded ? rememberId(ids, id) : forgetId(ids, id);

// Exclusions are not capped: hiding is a choice the user expects to last.
const excludedList = (ids: readonly string[], id: string, excluded: boolean) =>
  excluded ? [...forgetId(ids, id), id] : forgetId(ids, id);

/** The state after revealing; unchanged lists keep their identity. */
export function revealedPrefs(prefs: TreePrefs, leagueId: string | null, editionId: string): Partial<TreePrefs> {
  const next: Partial<TreePrefs> = {};
  if (leagueId && !prefs.revealedLeagueIds.includes(leagueId)) {
    next.revealedLeagueIds = rememberId(prefs.revealedLeagueIds, leagueId);
    next.expandedLeagueIds = rememberId(prefs.expandedLeagueIds, leagueId);
  }
  if (!prefs.revealedEditionIds.includes(editionId)) {
    next.revealedEditionIds = rememberId(prefs.revealedEditionIds, editionId);
    next.expandedEditionIds = rememberId(prefs.expandedEditionIds, editionId);
  }
  return next;
}

export const useTreePrefs = create<TreePrefsState>()(
  persist(
    (set) => ({
      ...EMPTY_TREE_PREFS,
      setLeagueExpanded: (leagueId, expanded) =>
        set((state) => ({ expandedLeagueIds: expandedList(state.expandedLeagueIds, leagueId, expanded) })),
      setEditionExpanded: (editionId, expanded) =>
        set((state) => ({ expandedEditionIds: expandedList(state.expandedEditionIds, editionId, expanded) })),
      reveal: (leagueId, editionId) => set((state) => revealedPrefs(state, leagueId, editionId)),
      setLeagueExcluded: (leagueId, excluded) =>
        set((state) => ({ excludedLeagueIds: excludedList(state.excludedLeagueIds, leagueId, excluded) })),
      setEditionExcluded: (editionId, excluded) =>
        set((state) => ({ excludedEditionIds: excludedList(state.excludedEditionIds, editionId, excluded) })),
      setExclusions: (leagueIds, editionIds) => set({ excludedLeagueIds: leagueIds, excludedEditionIds: editionIds }),
    }),
    {
      name: TREE_PREFS_STORAGE_KEY,
      version: TREE_PREFS_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: (state): TreePrefs => ({
        excludedLeagueIds: state.excludedLeagueIds,
        excludedEditionIds: state.excludedEditionIds,
        expandedLeagueIds: state.expandedLeagueIds,
        expandedEditionIds: state.expandedEditionIds,
        revealedLeagueIds: state.revealedLeagueIds,
        revealedEditionIds: state.revealedEditionIds,
      }),
      migrate: migrateTreePrefs,
      merge: (persisted, current) => ({ ...current, ...readTreePrefs(persisted) }),
    },
  ),
);
