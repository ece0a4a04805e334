import { useMatchMediaOperations } from '../../../catalogue/api/matchMutations';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useAnalysisStore } from '../../../player/analysisStore';
import type { Confirmation } from './confirmations';

/** The match's media operations, with the player's choices following what they removed or changed. */
export function useMediaOperations(match: DecoratedMatch) {
  return useMatchMediaOperations(match, {
    onVideoDeleted: (videoId) => {
      const store = useAnalysisStore.getState();
      if (videoId === null || store.activeVideoId === videoId) store.setActiveVideoId(null);
    },
    onAllScoutDataDeleted: () => {
      const store = useAnalysisStore.getState();
      if (store.playlistMatchId === match.id) {
        store.clearSelection();
        store.setPlaylistMatchId(null);
      }
      store.setActiveScoutId(null);
    },
    onScoutFileDeleted: (scoutId) => {
      const store = useAnalysisStore.getState();
      if (store.activeScoutId === scoutId) store.setActiveScoutId(null);
    },
    onPrimaryScoutChanged: () => useAnalysisStore.getState().setActiveScoutId(null),
  });
}

export type MediaOperations = ReturnType<typeof useMediaOperations>;

/** Runs the operation a confirmation stands for; the promise rejects when it failed. */
export function runConfirmation(operations: MediaOperations, confirmation: Confirmation): Promise<unknown> {
  switch (confirmation.kind) {
    case 'deleteAllScoutData':
      return operations.deleteAllScoutData.mutateAsync();
    case 'deleteLegacyVideo':
      return operations.deleteLegacyVideo.mutateAsync();
    case 'deleteScoutFile':
      return operations.deleteScoutFile.mutateAsync(confirmation.scoutId);
    case 'setPrimary':
      return operations.makePrimary.mutateAsync(confirmation.file.id);
    case 'deleteVideo':
      return operations.deleteVideo.mutateAsync(confirmation.videoId);
  }
}
