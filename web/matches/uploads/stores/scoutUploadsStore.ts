import { create } from 'zustand';

interface ScoutUploadsState {
  /** How many scout uploads run per match id. */
  running: Record<string, number>;
  begin(matchId: string): void;
  end(matchId: string): void;
}

/** Scout files in flight, so the explorer can mark the match busy meanwhile; nothing is saved. */
export const useScoutUploadsStore = create<ScoutUploadsState>()((set) => ({
  running: {},
  begin: (matchId) => set((state) => ({ running: { ...state.running, [matchId]: (state.running[matchId] ?? 0) + 1 } })),
  end: (matchId) =>
    set((state) => {
      const left = (state.running[matchId] ?? 0) - 1;
      const running = { ...state.running };
      if (left > 0) running[matchId] = left;
      else delete running[matchId];
      return { running };
    }),
}));
