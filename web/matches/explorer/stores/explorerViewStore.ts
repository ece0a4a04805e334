import { create } from 'zustand';
import type { LeagueScope } from '../../../teams/competitions/leagueGrouping';
import { DEFAULT_MATCH_FILTERS, type MatchFilters } from '../../home/matchFilters';
import type { SectionId } from '../treeRows';

export type GenderChoice = 'all' | 'male' | 'female';

interface ExplorerViewState {
  scope: LeagueScope;
  gender: GenderChoice;
  filters: MatchFilters;
  /** Folded country or family groups, by name. */
  foldedGroups: ReadonlySet<string>;
  foldedSections: ReadonlySet<SectionId>;
  /** Match rows showing their files, by row key. */
  openMatchKeys: ReadonlySet<string>;
  setScope(scope: LeagueScope): void;
  setGender(gender: GenderChoice): void;
  setFilters(change: Partial<MatchFilters>): void;
  toggleGroup(name: string): void;
  toggleSection(section: SectionId): void;
  setMatchOpen(key: string, open: boolean): void;
}

function toggled<T>(set: ReadonlySet<T>, value: T, on = !set.has(value)): ReadonlySet<T> {
  const next = new Set(set);
  if (on) next.add(value);
  else next.delete(value);
  return next;
}

export const INITIAL_EXPLORER_VIEW = {
  scope: 'club' as LeagueScope,
  gender: 'all' as GenderChoice,
  filters: DEFAULT_MATCH_FILTERS,
  foldedGroups: new Set<string>() as ReadonlySet<string>,
  foldedSections: new Set<SectionId>() as ReadonlySet<SectionId>,
  openMatchKeys: new Set<string>() as ReadonlySet<string>,
};

// What the user folded, opened and filtered lasts while the window does, so
// hiding and showing the match list keeps it; none of it is saved.
export const useExplorerView = create<ExplorerViewState>()((set) => ({
  ...INITIAL_EXPLORER_VIEW,
  setScope: (scope) => set({ scope }),
  setGender: (gender) => set({ gender }),
  setFilters: (change) => set((state) => ({ filters: { ...state.filters, ...change } })),
  toggleGroup: (name) => set((state) => ({ foldedGroups: toggled(state.foldedGroups, name) })),
  toggleSection: (section) => set((state) => ({ foldedSections: toggled(state.foldedSections, section) })),
  setMatchOpen: (key, open) => set((state) => ({ openMatchKeys: toggled(state.openMatchKeys, key, open) })),
}));
