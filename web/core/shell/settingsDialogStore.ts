import { create } from 'zustand';

export type SettingsSection = 'appearance' | 'account' | 'support' | 'stat-colours';

interface SettingsDialogState {
  /** The section shown, or null while the dialog is closed. */
  section: SettingsSection | null;
  openSettings(section: SettingsSection): void;
  closeSettings(): void;
}

export const useSettingsDialog = create<SettingsDialogState>()((set) => ({
  section: null,
  openSettings: (section) => set({ section }),
  closeSettings: () => set({ section: null }),
}));
