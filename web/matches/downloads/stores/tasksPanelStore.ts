import { create } from 'zustand';
import type { PanelOffset } from '../panelOffset';

interface TasksPanelState {
  minimised: boolean;
  /** How far the panel was dragged from its corner. */
  offset: PanelOffset;
  toggleMinimised(): void;
  setOffset(offset: PanelOffset): void;
}

/** The background tasks panel's place and size; deliberately not saved, a new session starts in the corner. */
export const useTasksPanel = create<TasksPanelState>()((set) => ({
  minimised: false,
  offset: { x: 0, y: 0 },
  toggleMinimised: () => set((state) => ({ minimised: !state.minimised })),
  setOffset: (offset) => set({ offset }),
}));
