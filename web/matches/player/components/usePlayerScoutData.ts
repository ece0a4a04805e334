import { useQueries, useQuery, type UseQueryResult } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { matchActionsQuery, matchSetsQuery, setPointsQuery } from '../../scout/api/scoutQueries';
import type { DecoratedAction, ScoutPoint, ScoutSet } from '../../scout/types';

export interface PlayerScoutData {
  /** In play order, each with its points. */
  sets: ScoutSet[];
  actions: readonly DecoratedAction[];
}

const NO_ACTIONS: readonly DecoratedAction[] = [];

// Stable, so the combined list only changes when a set's points do.
const pointsOfEach = (results: UseQueryResult<ScoutPoint[]>[]) => results.map((result) => result.data);

/**
 * The chosen scout file's sets with their points and all its actions, which
 * the score overlay and the timeline markers are drawn from. Nothing is
 * asked for while `enabled` is false (no video, or no scout data).
 */
export function usePlayerScoutData(matchId: string, scoutId: string | null, enabled: boolean): PlayerScoutData {
  const client = useApiClient();
  const sets = useQuery({ ...matchSetsQuery(matchId, scoutId, client), enabled });
  const actions = useQuery({ ...matchActionsQuery(matchId, scoutId, client), enabled });
  const setList = sets.data;
  const points = useQueries({
    queries: (setList ?? []).map((set) => ({ ...setPointsQuery(set.id, scoutId, client), enabled })),
    combine: pointsOfEach,
  });
  const withPoints = useMemo(
    () =>
      [...(setList ?? [])]
        .map((set, index) => ({ ...set, points: set.points ?? points[index] ?? [] }))
        .sort((a, b) => a.set_number - b.set_number),
    [setList, points],
  );
  return { sets: withPoints, actions: actions.data ?? NO_ACTIONS };
}
