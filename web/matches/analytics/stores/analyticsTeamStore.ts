import { useCallback } from 'react';
import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';

export const ANALYTICS_TEAM_STORAGE_KEY = 'rallyscope-analytics-team';
export const ANALYTICS_TEAM_VERSION = 1;

/** Edition id → the team last chosen in that edition's single-team views. */
export type TeamsByEdition = Readonly<Record<string, string>>;

/**
 * The remembered team of an edition, while it can still be picked. Until the
 * pickable teams have loaded the choice stands, so the view does not blink
 * back to "Pick a team" on every visit.
 */
export function rememberedTeam(teamsByEdition: TeamsByEdition, editionId: string, pickableTeamIds: readonly string[]): string | null {
  const teamId = teamsByEdition[editionId];
  if (!teamId) return null;
  return pickableTeamIds.length === 0 || pickableTeamIds.includes(teamId) ? teamId : null;
}

/** The map after choosing a team in an edition; choosing none forgets the edition. */
export function withTeamChoice(teamsByEdition: TeamsByEdition, editionId: string, teamId: string | null): Record<string, string> {
  const next: Record<string, string> = { ...teamsByEdition };
  if (teamId) next[editionId] = teamId;
  else delete next[editionId];
  return next;
}

interface AnalyticsTeamState {
  teamsByEdition: Record<string, string>;
  chooseTeam(editionId: string, teamId: string | null): void;
}

/** Stored data of an unknown shape starts over; entries that are not id → id are dropped. */
export function migrateAnalyticsTeam(persisted: unknown): Pick<AnalyticsTeamState, 'teamsByEdition'> {
  const map = typeof persisted === 'object' && persisted !== null ? (persisted as { teamsByEdition?: unknown }).teamsByEdition : undefined;
  if (typeof map !== 'object' || map === null || Array.isArray(map)) return { teamsByEdition: {} };
  const entries = Object.entries(map).filter((entry): entry is [string, string] => typeof entry[1] === 'string' && entry[1] !== '');
  return { teamsByEdition: Object.fromEntries(entries) };
}

export const useAnalyticsTeamStore = create<AnalyticsTeamState>()(
  persist(
    (set) => ({
      teamsByEdition: {},
      chooseTeam: (editionId, teamId) => set((state) => ({ teamsByEdition: withTeamChoice(state.teamsByEdition, editionId, teamId) })),
    }),
    {
      name: ANALYTICS_TEAM_STORAGE_KEY,
      version: ANALYTICS_TEAM_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: (state) => ({ teamsByEdition: state.teamsByEdition }),
      migrate: migrateAnalyticsTeam,
      merge: (persisted, current) => ({ ...current, ...migrateAnalyticsTeam(persisted) }),
    },
  ),
);

/** The edition's remembered team (among the pickable ones) and the action that changes it. */
export function useAnalyticsTeam(editionId: string, pickableTeamIds: readonly string[]): [string | null, (teamId: string | null) => void] {
  const teamsByEdition = useAnalyticsTeamStore((state) => state.teamsByEdition);
  const chooseTeam = useAnalyticsTeamStore((state) => state.chooseTeam);
  const choose = useCallback((teamId: string | null) => chooseTeam(editionId, teamId), [chooseTeam, editionId]);
  return [rememberedTeam(teamsByEdition, editionId, pickableTeamIds), choose];
}
