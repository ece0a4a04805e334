import { useCallback } from 'react';
import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';
import { NATIONAL_LEVEL, type League } from '../../../teams/competitions/types';

export const RAIL_PREFS_STORAGE_KEY = 'rallyscope-rail-prefs';
export const RAIL_PREFS_VERSION = 1;

type VisibilitySubject = Pick<League, 'id' | 'level'>;

/**
 * The list toggles visibility away from each league's default: international
 * competitions stay off the rail until ticked, club leagues stay on until
 * unticked. So `hiddenLeagueIds` holds the ticked international leagues and
 * the unticked club leagues.
 */
export function isLeagueVisible(league: VisibilitySubject, hiddenLeagueIds: readonly string[]): boolean {
  const listed = hiddenLeagueIds.includes(league.id);
  return league.level === NATIONAL_LEVEL ? listed : !listed;
}

export function toggledIds(ids: readonly string[], id: string): string[] {
  return ids.includes(id) ? ids.filter((other) => other !== id) : [...ids, id];
}

/** The list after making every given league shown (or every one hidden). */
export function idsWithVisibility(ids: readonly string[], leagues: readonly VisibilitySubject[], visible: boolean): string[] {
  let next = [...ids];
  for (const league of leagues) {
    if (isLeagueVisible(league, next) !== visible) next = toggledIds(next, league.id);
  }
  return next;
}

interface RailPrefsState {
  hiddenLeagueIds: string[];
  toggleLeague(leagueId: string): void;
  setLeaguesVisible(leagues: readonly VisibilitySubject[], visible: boolean): void;
}

function isStringList(value: unknown): value is string[] {
  return Array.isArray(value) && value.every((entry) => typeof entry === 'string');
}

/** Stored data of an unknown shape or version starts over with nothing toggled. */
export function migrateRailPrefs(persisted: unknown): Pick<RailPrefsState, 'hiddenLeagueIds'> {
  const ids =
    typeof persisted === 'object' && persisted !== null ? (persisted as { hiddenLeagueIds?: unknown }).hiddenLeagueIds : undefined;
  return { hiddenLeagueIds: isStringList(ids) ? ids : [] };
}

export const useRailPrefs = create<RailPrefsState>()(
  persist(
    (set) => ({
      hiddenLeagueIds: [],
      toggleLeague: (leagueId) => set((state) => ({ hiddenLeagueIds: toggledIds(state.hiddenLeagueIds, leagueId) })),
      setLeaguesVisible: (leagues, visible) =>
        set((state) => ({ hiddenLeagueIds: idsWithVisibility(state.hiddenLeagueIds, leagues, visible) })),
    }),
    {
      name: RAIL_PREFS_STORAGE_KEY,
      version: RAIL_PREFS_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: (state) => ({ hiddenLeagueIds: state.hiddenLeagueIds }),
      migrate: migrateRailPrefs,
      merge: (persisted, current) => ({ ...current, ...migrateRailPrefs(persisted) }),
    },
  ),
);

/** Whether a league shows on the rail, following the stored choices. */
export function useLeagueVisibility(): (league: VisibilitySubject) => boolean {
  const hiddenLeagueIds = useRailPrefs((state) => state.hiddenLeagueIds);
  return useCallback((league) => isLeagueVisible(league, hiddenLeagueIds), [hiddenLeagueIds]);
}
