import { create } from 'zustand';

interface HomeSelectionState {
  /** Null for a standalone edition, or before anything is chosen. */
  leagueId: string | null;
  editionId: string | null;
  select(leagueId: string | null, editionId: string | null): void;
  clear(): void;
}

// Shared by the rail, the match list and the workspace title bar; kept in
// memory only, since the address already carries the edition across reloads.
export const useHomeSelection = create<HomeSelectionState>()((set) => ({
  leagueId: null,
  editionId: null,
  select: (leagueId, editionId) => set({ leagueId, editionId }),
  clear: () => set({ leagueId: null, editionId: null }),
}));
