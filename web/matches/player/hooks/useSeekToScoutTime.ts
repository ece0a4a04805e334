import { useCallback } from 'react';
import { useAnalysisStore } from '../analysisStore';
import { useVideoTimeMapper } from './useVideoTimeMapper';

/**
 * Asks the player to show a scouted moment, starting the padding before it
 * so the action is seen from its run-up.
 */
export function useSeekToScoutTime(matchId: string): (timestamp: string, setId: string | null | undefined, actionId?: string | null) => void {
  const videoTimeOf = useVideoTimeMapper(matchId);
  return useCallback(
    (timestamp, setId, actionId) => {
      const { playbackPaddingBefore, setSeekToTime } = useAnalysisStore.getState();
      setSeekToTime(Math.max(0, videoTimeOf(timestamp, setId, actionId) - playbackPaddingBefore));
    },
    [videoTimeOf],
  );
}
