import { useCallback } from 'react';
import { useAnalysisStore } from '../analysisStore';
import { toVideoTime, type SyncPoint } from '../videoTime';

/** Scout timestamp of a set (and optionally one action) → video second. */
export type VideoTimeMapper = (timestamp: string, setId: string | null | undefined, actionId?: string | null) => number;

// One shared empty list: the mapping caches sorted copies per list instance.
const NO_POINTS: readonly SyncPoint[] = [];

/** The match's current alignment as a mapping; it changes whenever the alignment does. */
export function useVideoTimeMapper(matchId: string): VideoTimeMapper {
  const auto = useAnalysisStore((state) => state.syncPoints);
  const manual = useAnalysisStore((state) => state.manualSyncPoints[matchId] ?? NO_POINTS);
  const initialOffsets = useAnalysisStore((state) => state.initialOffsets);
  const overrides = useAnalysisStore((state) => state.individualActionOverrides);
  return useCallback(
    (timestamp, setId, actionId) =>
      toVideoTime(timestamp, { auto, manual, setOffset: (setId && initialOffsets[setId]) || 0, overrides }, actionId),
    [auto, manual, initialOffsets, overrides],
  );
}
