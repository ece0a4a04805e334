import { create } from 'zustand';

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

export type WorkspaceTabRequest =
  | AdminTabRequest
  | { type: 'my-teams' }
  | { type: 'search-members' }
  | { type: 'notifications' };

/** These tabs exist at most once; opening one again replaces it in place. */
export type SingletonTabType = WorkspaceTabRequest['type'];

interface WorkspaceState {
  tabs: WorkspaceTabRequest[];
  activeType: SingletonTabType | null;
  openTab(tab: WorkspaceTabRequest): void;
}

// The smallest part of the desktop workspace that routes need: somewhere to
// leave "open this tab" before redirecting home, where the workspace shows it.
export const useWorkspace = create<WorkspaceState>()((set) => ({
  tabs: [],
  activeType: null,
  openTab: (tab) =>
    set((state) => {
      const index = state.tabs.findIndex((open) => open.type === tab.type);
      const tabs = index >= 0 ? state.tabs.map((open, i) => (i === index ? tab : open)) : [...state.tabs, tab];
      return { tabs, activeType: tab.type };
    }),
}));
