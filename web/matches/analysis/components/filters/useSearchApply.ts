import { useAnalysisStore } from '../../../player/analysisStore';
import { useActionSearch } from '../../../scout/hooks/useActionSearch';
import { differsFromStored, filterFromForm, hasStoredSearch, isEmptySearch, type FilterForm } from '../../searchFilters';
import { tabAfterSearch } from '../../tabRules';

const EMPTY: never[] = [];

/**
 * "Apply Filters" and "Clear All" for one match: what may run, and what each
 * leaves in the store. Nothing changes until a search has answered.
 */
export function useSearchApply(matchId: string, scoutId: string | null, onDone: () => void) {
  const search = useActionSearch(matchId, scoutId);
  const storedFilter = useAnalysisStore((state) => state.searchFiltersByMatch[matchId]);
  const storedConditions = useAnalysisStore((state) => state.rotationConditionsByMatch[matchId]);
  const storedResults = useAnalysisStore((state) => state.searchResultsByMatch[matchId]);

  const clear = () => {
    if (hasStoredSearch(storedFilter, storedConditions, storedResults)) {
      const store = useAnalysisStore.getState();
      store.setSearchFilters(matchId, {});
      store.setRotationConditions(matchId, EMPTY);
      store.clearSearchResults(matchId);
    }
    onDone();
  };

  const apply = async (form: FilterForm) => {
    if (isEmptySearch(form)) {
      clear();
      return;
    }
    const filter = filterFromForm(form);
    const conditions = form.conditions.map((condition) => ({ ...condition }));
    let results;
    try {
      results = await search.mutateAsync({ filter, conditions });
    } catch {
      // The request's failure has been reported; the stored search stays as it was.
      return;
    }
    const store = useAnalysisStore.getState();
    store.setSearchFilters(matchId, filter);
    store.setRotationConditions(matchId, conditions);
    store.setSearchResults(matchId, results);
    store.setActiveTabId(tabAfterSearch(store.activeTabId));
    onDone();
  };

  return {
    apply,
    clear,
    searching: search.isPending,
    canApply: (form: FilterForm) => !search.isPending && differsFromStored(form, storedFilter, storedConditions),
    storedFilter,
    storedConditions,
  };
}
