import { useEffect } from 'react';
import { useMatchSets, useSetPoints } from '../../scout/hooks/useScoutQueries';
import type { ScoutPoint } from '../../scout/types';
import { useAnalysisStore } from '../analysisStore';
import type { SyncPoint } from '../videoTime';

/** The alignment anchors the scout recorded in the points of a set. */
export function recordedSyncPoints(points: readonly Pick<ScoutPoint, 'lineup_updates'>[]): SyncPoint[] {
  return points.flatMap((point) =>
    (point.lineup_updates ?? []).flatMap((update) =>
      update.local_timestamp && typeof update.video_offset_seconds === 'number' && Number.isFinite(update.video_offset_seconds)
        ? [{ localTimestamp: update.local_timestamp, videoOffsetSeconds: update.video_offset_seconds }]
        : [],
    ),
  );
}

/**
 * Loads the automatic alignment of the chosen scout file into the store:
 * each set's stored offset, then the anchors recorded in the first set's
 * points, unless the user has aligned this match by hand. Nothing is asked
 * for while there is no video to align with.
 */
export function useAutoSyncPoints(matchId: string, scoutId: string | null, hasSource: boolean): void {
  const sets = useMatchSets(matchId, scoutId, { enabled: hasSource }).data;
  const firstSetId = sets?.[0]?.id;
  const points = useSetPoints(firstSetId ?? '', scoutId, { enabled: hasSource && firstSetId !== undefined }).data;
  const hasManualPoints = useAnalysisStore((state) => (state.manualSyncPoints[matchId]?.length ?? 0) > 0);

  useEffect(() => {
    if (!hasSource || !sets) return;
    const { setInitialOffset } = useAnalysisStore.getState();
    for (const set of sets) {
      if (typeof set.video_sync_offset === 'number' && Number.isFinite(set.video_sync_offset)) {
        setInitialOffset(set.id, set.video_sync_offset);
      }
    }
  }, [hasSource, sets]);

  useEffect(() => {
    if (!hasSource || !points || hasManualPoints) return;
    useAnalysisStore.getState().setSyncPoints(recordedSyncPoints(points));
  }, [hasSource, points, hasManualPoints]);
}
