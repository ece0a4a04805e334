import { useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useNavigate } from 'react-router';
import { matchKeys } from '../../catalogue/api/matchQueries';
import type { DecoratedMatch } from '../../catalogue/types';

export function matchPath(matchId: string): string {
  return `/app/home/m/${matchId}`;
}

/**
 * Opens a match's screen. The list item goes into the detail cache first, so
 * the screen has names and scores to show at once; it stays marked stale and
 * is replaced by the full detail as soon as that arrives. A cached detail that
 * already holds files is richer than the list item and is kept.
 */
export function useOpenMatch(): (match: DecoratedMatch) => void {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  return useCallback(
    (match) => {
      const key = matchKeys.detail(match.id);
      const cached = queryClient.getQueryData<DecoratedMatch>(key);
      if (!cached?.scouts && !cached?.videos) {
        queryClient.setQueryData(key, match);
        void queryClient.invalidateQueries({ queryKey: key, exact: true, refetchType: 'none' });
      }
      void navigate(matchPath(match.id));
    },
    [queryClient, navigate],
  );
}
