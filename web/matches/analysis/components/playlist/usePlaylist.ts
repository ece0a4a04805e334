import { useMemo, useState } from 'react';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useAnalysisStore } from '../../../player/analysisStore';
import { useMatchActions } from '../../../scout/hooks/useScoutQueries';
import type { DecoratedAction } from '../../../scout/types';
import { capturedIds, playlistActions, selectionOfMatch } from '../../playlistContents';

export interface Playlist {
  /** True until the match's actions have loaded and the selection was taken. */
  loading: boolean;
  /** In scouted order; an action un-ticked meanwhile stays until the view opens again. */
  actions: readonly DecoratedAction[];
}

const NO_ACTIONS: readonly DecoratedAction[] = [];

/** The playlist of an open view: the selection of this match as it stood when the match's actions had loaded. */
export function usePlaylist(match: DecoratedMatch, scoutId: string | null): Playlist {
  const scouted = match.json_status !== 'missing';
  const query = useMatchActions(match.id, scoutId, { enabled: scouted });
  // A match without scout data, or whose actions failed, has nothing to list.
  const settled = !scouted || query.isSuccess || query.isError;
  const [captured, setCaptured] = useState<readonly string[] | null>(null);
  const next = capturedIds(captured, settled, selectionOfMatch(useAnalysisStore.getState(), match.id));
  // Taken while rendering, so the first list already shows the captured actions.
  if (next !== captured) setCaptured(next);
  const all = query.data ?? NO_ACTIONS;
  const actions = useMemo(() => (next ? playlistActions(all, next) : NO_ACTIONS), [all, next]);
  return { loading: next === null, actions };
}
