import { useQueries } from '@tanstack/react-query';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { setActionsQuery } from '../../../scout/api/scoutQueries';
import type { ScoutSet } from '../../../scout/types';

/**
 * The sets that hold an action of the match's selection, judged from the set
 * actions already in the cache: nothing is fetched for this.
 */
export function useSelectedSets(sets: readonly ScoutSet[], scoutId: string | null, selectedIds: readonly string[]): Set<string> {
  const client = useApiClient();
  return useQueries({
    queries: sets.map((set) => ({ ...setActionsQuery(set.id, scoutId, client), enabled: false })),
    combine: (results) => {
      const holding = new Set<string>();
      if (selectedIds.length === 0) return holding;
      const wanted = new Set(selectedIds);
      results.forEach((result, index) => {
        if (result.data?.some((action) => wanted.has(action.id))) holding.add(sets[index]!.id);
      });
      return holding;
    },
  });
}
