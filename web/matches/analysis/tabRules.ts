import type { JsonStatus } from '../scout/types';

export const STATS_TAB = 'stats';
export const PLAYERS_TAB = 'players';
export const SEARCH_TAB = 'search';

export interface TabContext {
  jsonStatus: JsonStatus | null | undefined;
  /** The chosen scout file's sets, in list order. */
  setIds: readonly string[];
  /** Whether the match has stored search results (an empty list counts: it is an answer). */
  hasSearchResults: boolean;
}

/** Which overview tabs the toolbar offers. */
export function overviewTabs({ jsonStatus, setIds }: TabContext): { stats: boolean; players: boolean; scope: boolean } {
  const hasSets = setIds.length > 0;
  return { stats: jsonStatus === 'available' || hasSets, players: hasSets, scope: hasSets };
}

/**
 * The tab to show for the remembered one. A remembered tab that no longer
 * exists (a set of another match or scout file, a search since cleared)
 * gives way to the first set, or to the statistics when there are no sets.
 */
export function resolveActiveTab(activeTabId: string, context: TabContext): string {
  const { jsonStatus, setIds, hasSearchResults } = context;
  const available = jsonStatus === 'available';
  if (activeTabId === SEARCH_TAB && !hasSearchResults && available) return STATS_TAB;
  if (setIds.length > 0) {
    const known = [STATS_TAB, SEARCH_TAB, PLAYERS_TAB, ...setIds].includes(activeTabId);
    return known ? activeTabId : setIds[0]!;
  }
  if (available && activeTabId !== STATS_TAB && activeTabId !== SEARCH_TAB) return STATS_TAB;
  return activeTabId;
}

/** The tab "Apply Filters" leaves showing: the results, unless the statistics (which follow the filter too) are up. */
export function tabAfterSearch(activeTabId: string): string {
  return activeTabId === STATS_TAB ? STATS_TAB : SEARCH_TAB;
}

export function isSetTab(activeTabId: string, setIds: readonly string[]): boolean {
  return setIds.includes(activeTabId);
}
