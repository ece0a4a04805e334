import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useRef } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { editionsQuery } from '../../../teams/competitions/api/competitionQueries';
import type { Edition, League } from '../../../teams/competitions/types';
import { needsEditionList, nextHomeSelection, sameSelection } from '../homeSelection';
import { useHomeSelection } from '../stores/homeSelectionStore';
import { useLeagueVisibility } from '../stores/railPrefsStore';

/**
 * Keeps the shared selection in step with the address and the loaded
 * leagues. Returns the plain edition list when it had to be asked for (an
 * edition no league lists), so the screen can show that edition too.
 */
export function useHomeRouteSelection(
  leagues: readonly League[] | undefined,
  routeEditionId: string | null,
  wide: boolean,
): readonly Edition[] | undefined {
  const client = useApiClient();
  const isVisible = useLeagueVisibility();
  const leagueId = useHomeSelection((state) => state.leagueId);
  const editionId = useHomeSelection((state) => state.editionId);
  const select = useHomeSelection((state) => state.select);

  const needed = leagues !== undefined && needsEditionList({ leagues, routeEditionId, current: { leagueId, editionId }, wide });
  const editionList = useQuery({ ...editionsQuery(client), enabled: needed });
  // A failed list cannot name the edition; deciding without it beats waiting forever.
  const editions = useMemo(
    () => editionList.data ?? (editionList.isError ? [] : undefined),
    [editionList.data, editionList.isError],
  );

  // The address is followed once per edition it names. A choice made on the
  // screen selects first and navigates after; until the address catches up,
  // the old edition in it must not take the selection back.
  const followedRoute = useRef<string | null>(null);

  useEffect(() => {
    if (!leagues) return;
    if (routeEditionId !== null && routeEditionId === followedRoute.current) return;
    const current = { leagueId, editionId };
    const next = nextHomeSelection({ leagues, editions, routeEditionId, current, wide, isVisible });
    followedRoute.current = next || !routeEditionId ? routeEditionId : null;
    if (next && !sameSelection(next, current)) select(next.leagueId, next.editionId);
  }, [leagues, editions, routeEditionId, leagueId, editionId, wide, isVisible, select]);

  return editionList.data;
}
