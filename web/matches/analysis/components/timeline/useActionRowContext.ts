import { useCallback, useMemo, useRef, useState } from 'react';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useActionClipExport } from '../../../clips/hooks/useActionClipExport';
import { useAnalysisStore } from '../../../player/analysisStore';
import { useSeekToScoutTime } from '../../../player/hooks/useSeekToScoutTime';
import { useVideoTimeMapper } from '../../../player/hooks/useVideoTimeMapper';
import { useScoutPreview, useScoutSummary } from '../../../scout/hooks/useScoutQueries';
import type { DecoratedAction } from '../../../scout/types';
import type { SequenceMaps } from '../../actionRowStats';
import type { RunningStats } from '../../runningStats';
import { sideAbbreviations, type SideAbbreviations } from '../../sideAbbreviations';
import type { ActionRowContext } from './actionRowContext';

// A row's export says so itself when the server gives no reason.
const ROW_EXPORT = { fallback: 'Failed to export action video' };

/** The teams' abbreviations as the chosen scout file names them. */
export function useSideAbbreviations(match: DecoratedMatch, scoutId: string | null): SideAbbreviations {
  const summary = useScoutSummary(match.id, scoutId, match.json_status).data;
  const preview = useScoutPreview(match.id, scoutId, match.json_status).data;
  // The detail carries the primary file's summary, which spares a flash of stand-ins while the call runs.
  const named = summary ?? (scoutId === null ? match.scout_summary : null);
  const { home, away } = sideAbbreviations(match, named, preview);
  return useMemo(() => ({ home, away }), [home, away]);
}

/**
 * What the rows of one list share, and the action whose alignment the sync
 * sheet is open for. The sheet is laid over the data panel around `anchor`.
 */
export function useActionRowContext(
  match: DecoratedMatch,
  scoutId: string | null,
  stats: RunningStats | null,
  sequences: SequenceMaps,
) {
  const abbreviations = useSideAbbreviations(match, scoutId);
  const videoTimeOf = useVideoTimeMapper(match.id);
  const seek = useSeekToScoutTime(match.id);
  const [syncing, setSyncing] = useState<{ action: DecoratedAction; container: HTMLElement | null } | null>(null);
  const anchor = useRef<HTMLDivElement | null>(null);
  const play = useCallback((action: DecoratedAction) => seek(action.local_timestamp, action.point?.set_id, action.id), [seek]);
  const sync = useCallback((action: DecoratedAction) => {
    // The position to align with is the frame on screen: it must stop there first.
    useAnalysisStore.getState().requestPause();
    setSyncing({ action, container: anchor.current?.closest<HTMLElement>('[data-analysis-panel]') ?? null });
  }, []);
  const { exportAction, exportingIds } = useActionClipExport(match, ROW_EXPORT);
  // Without a scout time the action has no place in the video to cut from, which the export reports.
  const exportClip = useCallback(
    (action: DecoratedAction) => {
      const videoTime = action.local_timestamp?.trim() ? videoTimeOf(action.local_timestamp, action.point?.set_id, action.id) : Number.NaN;
      void exportAction({ id: action.id, videoTime });
    },
    [exportAction, videoTimeOf],
  );
  const hasVideo = Boolean(match.video_url);
  const context = useMemo<ActionRowContext>(
    () => ({ matchId: match.id, abbreviations, stats, sequences, hasVideo, videoTimeOf, play, sync, exportClip, exportingIds }),
    [match.id, abbreviations, stats, sequences, hasVideo, videoTimeOf, play, sync, exportClip, exportingIds],
  );
  const sheet = { action: syncing?.action ?? null, container: syncing?.container, onClose: () => setSyncing(null) };
  return { context, sheet, anchor };
}
