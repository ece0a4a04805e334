import { useQueryClient } from '@tanstack/react-query';
import { useCallback } from 'react';
import { useNavigate } from 'react-router';
import { matchPath } from '../../../core/routing/paths';
import { seedMatchDetail } from '../../catalogue/api/matchQueries';
import type { DecoratedMatch } from '../../catalogue/types';

/**
 * Opens a match's screen with the list item already in the detail cache, so
 * the screen has names and scores to show at once (see `seedMatchDetail`).
 */
export function useOpenMatch(): (match: DecoratedMatch) => void {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  return useCallback(
    (match) => {
      seedMatchDetail(queryClient, match);
      void navigate(matchPath(match.id));
    },
    [queryClient, navigate],
  );
}
