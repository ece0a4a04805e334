import { useQueries } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { setActionsQuery } from '../../../scout/api/scoutQueries';
import { useMatchSets, useSequence } from '../../../scout/hooks/useScoutQueries';
import type { DecoratedAction } from '../../../scout/types';
import type { SequenceMaps } from '../../actionRowStats';
import { runningStatsOf, type RunningStats, type StatsScope } from '../../runningStats';

const NO_ACTIONS: readonly DecoratedAction[] = [];

type ActionResult = { isSuccess: boolean; data?: readonly DecoratedAction[] };

// Kept outside the hook so the combined value is rebuilt only when a query's
// state changes; the lists inside are the cached lists themselves, which the
// running statistics compare by identity.
function allLoaded(results: ActionResult[]): readonly (readonly DecoratedAction[])[] | null {
  return results.every((result) => result.isSuccess) ? results.map((result) => result.data ?? NO_ACTIONS) : null;
}

/**
 * Every set's actions of the match, sets in playing order, once all of them
 * have arrived (null until then): match-wide counts need the whole match.
 */
export function useMatchActionLists(matchId: string, scoutId: string | null, enabled: boolean): readonly (readonly DecoratedAction[])[] | null {
  const client = useApiClient();
  const sets = useMatchSets(matchId, scoutId, { enabled });
  const ordered = useMemo(() => [...(sets.data ?? [])].sort((a, b) => a.set_number - b.set_number), [sets.data]);
  const lists = useQueries({
    queries: ordered.map((set) => ({ ...setActionsQuery(set.id, scoutId, client), enabled })),
    combine: allLoaded,
  });
  return sets.isSuccess ? lists : null;
}

/** The UI's own running statistics: one set from zero, or the whole match. */
export function useRunningStats(
  matchId: string,
  scoutId: string | null,
  scope: StatsScope,
  setActions: readonly DecoratedAction[] | undefined,
): RunningStats | null {
  const matchLists = useMatchActionLists(matchId, scoutId, scope === 'match');
  return useMemo(() => {
    if (scope === 'match') return matchLists ? runningStatsOf(matchLists, 'match') : null;
    return setActions ? runningStatsOf([setActions], 'set') : null;
  }, [scope, matchLists, setActions]);
}

/**
 * The server's sequence statistics. Serve and reception entries are always
 * wanted; attack and setter entries only where the rows read them.
 */
export function useSequenceMaps(matchId: string, scoutId: string | null, withAttackAndSetter: boolean): SequenceMaps {
  const serve = useSequence(matchId, 'serve-sequence', scoutId).data;
  const reception = useSequence(matchId, 'reception-sequence', scoutId).data;
  const attack = useSequence(matchId, 'attack-sequence', scoutId, { enabled: withAttackAndSetter }).data;
  const setter = useSequence(matchId, 'setter-sequence', scoutId, { enabled: withAttackAndSetter }).data;
  return useMemo(
    () => (withAttackAndSetter ? { serve, reception, attack, setter } : { serve, reception }),
    [withAttackAndSetter, serve, reception, attack, setter],
  );
}
