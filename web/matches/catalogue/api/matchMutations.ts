import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { useApiClient } from '../../../core/api/apiClientContext';
import { toast } from '../../../core/toast/toast';
import type { DecoratedMatch, Match, PrivateMatchInput } from '../types';
import {
  createPrivateMatch,
  deleteAllScoutData,
  deleteLegacyVideo,
  deleteMatchVideo,
  deletePrivateMatch,
  deleteScoutFile,
  reAggregateMatch,
  setPrimaryScout,
  updatePrivateMatch,
} from './matchApi';
import { scoutKeys } from '../../scout/api/scoutQueries';
import { matchKeys } from './matchQueries';
import { refreshAfterScoutChange } from './scoutRefresh';

// Each operation reports its own failure with its own fallback text, so its
// requests keep away from the global error toast.
const OWN_ERRORS = { reportsOwnErrors: true } as const;

export function usePrivateMatchMutations() {
  const client = useApiClient();
  const queryClient = useQueryClient();
  const refreshList = () => queryClient.invalidateQueries({ queryKey: matchKeys.private() });

  const create = useMutation({
    mutationFn: (input: PrivateMatchInput) => createPrivateMatch(input, client, OWN_ERRORS),
    onSuccess: () => {
      toast.success('Match created');
      return refreshList();
    },
    onError: (error) => void toast.error(error, 'Failed to create match'),
  });

  const update = useMutation({
    mutationFn: ({ id, input }: { id: string; input: PrivateMatchInput }) =>
      updatePrivateMatch(id, input, client, OWN_ERRORS),
    onSuccess: (_match, { id }) => {
      toast.success('Match updated');
      return Promise.all([refreshList(), queryClient.invalidateQueries({ queryKey: matchKeys.detail(id) })]);
    },
    onError: (error) => void toast.error(error, 'Failed to update match'),
  });

  const remove = useMutation({
    mutationFn: (id: string) => deletePrivateMatch(id, client, OWN_ERRORS),
    onSuccess: () => {
      toast.success('Match deleted');
      return refreshList();
    },
    onError: (error) => void toast.error(error, 'Failed to delete match'),
  });

  return { create, update, remove };
}

/**
 * Lets the analysis state (chosen video and scout file, playlist selection)
 * follow what an operation removed or changed.
 */
export interface MediaOperationCallbacks {
  /** A video is gone: if it was the one playing, fall back to the default video. */
  onVideoDeleted?(videoId: string | null): void;
  /** All scout data is gone: clear this match's playlist selection and go back to the primary file. */
  onAllScoutDataDeleted?(): void;
  /** One scout file is gone: if it was the chosen one, go back to the primary file. */
  onScoutFileDeleted?(scoutId: string): void;
  /** Another file is primary now: go back to the primary file. */
  onPrimaryScoutChanged?(scoutId: string): void;
}

type MediaMatch = Pick<Match, 'id' | 'edition_id'>;

function editCachedMatch(queryClient: QueryClient, matchId: string, edit: (match: DecoratedMatch) => DecoratedMatch) {
  queryClient.setQueryData<DecoratedMatch>(matchKeys.detail(matchId), (cached) => (cached ? edit(cached) : cached));
}

export const VIDEO_DELETED = 'Video deleted successfully';
export const SCOUT_DELETED = 'Scout file deleted successfully';

/** The media menu's operations on one match, with their toasts and cache upkeep. */
export function useMatchMediaOperations(match: MediaMatch, callbacks: MediaOperationCallbacks = {}) {
  const client = useApiClient();
  const queryClient = useQueryClient();
  const matchId = match.id;

  const refreshMatch = () =>
    Promise.all([
      queryClient.invalidateQueries({ queryKey: matchKeys.lists() }),
      queryClient.invalidateQueries({ queryKey: matchKeys.detail(matchId) }),
    ]);
  const scoutRefresh = () => refreshAfterScoutChange(queryClient, matchId, match.edition_id);

  const deleteVideo = useMutation({
    mutationFn: (videoId: string) => deleteMatchVideo(matchId, videoId, client, OWN_ERRORS),
    onSuccess: (_result, videoId) => {
      toast.success(VIDEO_DELETED);
      callbacks.onVideoDeleted?.(videoId);
      editCachedMatch(queryClient, matchId, (cached) => ({
        ...cached,
        videos: cached.videos?.filter((video) => video.id !== videoId),
      }));
      return refreshMatch();
    },
    onError: (error) => void toast.error(error, 'Failed to delete video'),
  });

  const deleteLegacy = useMutation({
    mutationFn: () => deleteLegacyVideo(matchId, client, OWN_ERRORS),
    onSuccess: () => {
      toast.success(VIDEO_DELETED);
      callbacks.onVideoDeleted?.(null);
      return refreshMatch();
    },
    onError: (error) => void toast.error(error, 'Failed to delete video'),
  });

  const deleteAllScouts = useMutation({
    mutationFn: () => deleteAllScoutData(matchId, client, OWN_ERRORS),
    onSuccess: () => {
      toast.success(SCOUT_DELETED);
      callbacks.onAllScoutDataDeleted?.();
      editCachedMatch(queryClient, matchId, ({ scout_summary: _dropped, ...cached }) => ({ ...cached, scouts: [] }));
      return scoutRefresh();
    },
    onError: (error) => void toast.error(error, 'Failed to delete scout file'),
  });

  const deleteScout = useMutation({
    mutationFn: (scoutId: string) => deleteScoutFile(matchId, scoutId, client, OWN_ERRORS),
    onSuccess: (_result, scoutId) => {
      toast.success(SCOUT_DELETED);
      callbacks.onScoutFileDeleted?.(scoutId);
      editCachedMatch(queryClient, matchId, (cached) => ({
        ...cached,
        scouts: cached.scouts?.filter((scout) => scout.id !== scoutId),
      }));
      return scoutRefresh();
    },
    onError: (error) => void toast.error(error, 'Failed to delete scout file'),
  });

  const makePrimary = useMutation({
    mutationFn: (scoutId: string) => setPrimaryScout(matchId, scoutId, client, OWN_ERRORS),
    onSuccess: (_result, scoutId) => {
      toast.success('Primary scout updated');
      callbacks.onPrimaryScoutChanged?.(scoutId);
      editCachedMatch(queryClient, matchId, (cached) => ({
        ...cached,
        scouts: cached.scouts?.map((scout) => ({ ...scout, is_primary: scout.id === scoutId })),
      }));
      // The refresh refetches the match detail wherever it is on screen.
      return scoutRefresh();
    },
    onError: (error) => void toast.error(error, 'Failed to set primary scout'),
  });

  const reAggregate = useMutation({
    mutationFn: () => reAggregateMatch(matchId, client, OWN_ERRORS),
    onSuccess: (result) => {
      if (result.skipped) toast.warn('Aggregation skipped — team names could not be resolved');
      else toast.success(`Re-aggregated: ${result.rows_written} rows written`);
      // Set actions are keyed by set, not by match, so none of them can be told apart as unaffected.
      return Promise.all([scoutRefresh(), queryClient.invalidateQueries({ queryKey: scoutKeys.allSetActions() })]);
    },
    onError: (error) => void toast.error(error, 'Re-aggregation failed'),
  });

  return {
    deleteVideo,
    deleteLegacyVideo: deleteLegacy,
    deleteAllScoutData: deleteAllScouts,
    deleteScoutFile: deleteScout,
    makePrimary,
    reAggregate,
  };
}
