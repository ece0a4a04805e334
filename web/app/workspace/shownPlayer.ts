import { create } from 'zustand';

// The player picked in the analytics tab, shown in the right pane. It lives
// only as long as the window, like the tabs.

export interface ShownPlayer {
  editionId: string;
  teamId: string;
  jerseyNumber: number;
  playerName: string;
}

interface ShownPlayerState {
  player: ShownPlayer | null;
  show(player: ShownPlayer): void;
  clear(): void;
}

export const useShownPlayer = create<ShownPlayerState>()((set) => ({
  player: null,
  show: (player) => set({ player }),
  clear: () => set({ player: null }),
}));
