import { useQueries, useQuery, type UseQueryResult } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { matchPlayerStatsQuery } from '../../../analytics/api/analyticsQueries';
import type { MatchPlayerStats } from '../../../analytics/types';
import type { DecoratedMatch } from '../../../catalogue/types';
import { setActionsQuery } from '../../../scout/api/scoutQueries';
import { useMatchSets } from '../../../scout/hooks/useScoutQueries';
import type { DecoratedAction } from '../../../scout/types';
import { livePlayerStats, type TeamIds } from '../../livePlayerStats';

export interface PlayerStatsSource {
  players: MatchPlayerStats[];
  /** Computed in the page from the scout file's touches. */
  live: boolean;
  loading: boolean;
  teamIds: TeamIds;
}

// Stable, so the query cache hands back the same list until a set's actions change.
function everySetsActions(results: UseQueryResult<DecoratedAction[]>[]): DecoratedAction[][] | null {
  return results.every((result) => result.data) ? results.map((result) => result.data!) : null;
}

/**
 * The server's player statistics of the match, unless it has none or a
 * secondary scout file is chosen (the server only aggregates the primary):
 * then the players are counted from the touches of every set, once all are in.
 */
export function usePlayerStatsSource(match: DecoratedMatch, scoutId: string | null): PlayerStatsSource {
  const client = useApiClient();
  const server = useQuery({ ...matchPlayerStatsQuery(match.id, client), enabled: scoutId === null });
  const serverPlayers = scoutId === null ? (server.data ?? []) : [];
  const live = scoutId !== null || (!server.isPending && serverPlayers.length === 0) || server.isError;

  const sets = useMatchSets(match.id, scoutId, { enabled: live });
  const ordered = useMemo(() => [...(sets.data ?? [])].sort((a, b) => a.set_number - b.set_number), [sets.data]);
  const setActions = useQueries({
    queries: ordered.map((set) => ({ ...setActionsQuery(set.id, scoutId, client), enabled: live })),
    combine: everySetsActions,
  });

  const teamIds = useMemo(
    () => ({ home: match.home_team_id || 'home', away: match.away_team_id || 'away' }),
    [match.home_team_id, match.away_team_id],
  );
  const computed = useMemo(
    () => (live && setActions ? livePlayerStats(setActions.flat(), match.id, teamIds) : []),
    [live, setActions, match.id, teamIds],
  );

  if (!live) return { players: serverPlayers, live: false, loading: server.isPending, teamIds };
  return { players: computed, live: true, loading: sets.isPending || (!sets.isError && setActions === null), teamIds };
}
