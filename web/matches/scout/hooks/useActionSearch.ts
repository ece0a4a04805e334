import { useMutation } from '@tanstack/react-query';
import { useApiClient } from '../../../core/api/apiClientContext';
import { searchActions } from '../api/scoutApi';
import type { ActionSearchFilter, RotationCondition } from '../types';

export interface ActionSearch {
  filter: ActionSearchFilter;
  conditions?: readonly RotationCondition[] | null;
}

/**
 * Runs one search of the match's actions in the chosen scout file. The caller
 * stores the results; a failure leaves its stored state untouched.
 */
export function useActionSearch(matchId: string, scoutId: string | null | undefined) {
  const client = useApiClient();
  return useMutation({
    mutationFn: ({ filter, conditions }: ActionSearch) => searchActions(matchId, filter, conditions, scoutId, client),
  });
}
