import { create } from 'zustand';

interface SearchPaletteState {
  open: boolean;
  query: string;
  /** Keeps whatever was typed before. */
  openPalette(): void;
  /** Forgets the query, so the next opening starts empty. */
  closePalette(): void;
  togglePalette(): void;
  setQuery(query: string): void;
}

export const useSearchPalette = create<SearchPaletteState>()((set, get) => ({
  open: false,
  query: '',
  openPalette: () => set({ open: true }),
  closePalette: () => set({ open: false, query: '' }),
  togglePalette: () => (get().open ? get().closePalette() : get().openPalette()),
  setQuery: (query) => set({ query }),
}));
