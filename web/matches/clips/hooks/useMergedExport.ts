import { useCallback, useMemo } from 'react';
import { useAnalysisStore } from '../../player/analysisStore';
import type { ClipAction, ClipMatch } from '../actionExport';
import { cancelRunningExport, mergedExportDeps, runMergedExport, type ExportJobStore } from '../mergedExport';
import { useExportEnvironment } from './useExportEnvironment';

// The store outlives the screen: an export keeps running, and can still be
// cancelled, after the playlist view is left and opened again.
const analysisJobStore: ExportJobStore = {
  jobId: () => useAnalysisStore.getState().currentExportJobId,
  progress: () => useAnalysisStore.getState().exportProgress,
  setJobId: (jobId) => useAnalysisStore.getState().setCurrentExportJobId(jobId),
  setProgress: (progress) => useAnalysisStore.getState().setExportProgress(progress),
};

export interface MergedExport {
  start(actions: ClipAction[]): Promise<void>;
  cancel(): Promise<void>;
  /** 0–100 while an export runs, else null. */
  progress: number | null;
  /** The job is being created on the server: it has no id yet. */
  starting: boolean;
}

export function useMergedExport(match: ClipMatch): MergedExport {
  const env = useExportEnvironment();
  // One export runs at a time; another match's playlist does not show it as its own.
  const own = useAnalysisStore((state) => state.currentExportMatchId === match.id);
  const progress = useAnalysisStore((state) => state.exportProgress);
  const starting = useAnalysisStore((state) => state.exportProgress !== null && state.currentExportJobId === null);
  const deps = useMemo(() => mergedExportDeps(match.id, env, analysisJobStore), [match.id, env]);

  const start = useCallback(async (actions: ClipAction[]) => {
    const { playbackPaddingBefore, playbackPaddingAfter, setCurrentExportMatchId } = useAnalysisStore.getState();
    setCurrentExportMatchId(match.id);
    await runMergedExport({ actions, paddingBefore: playbackPaddingBefore, paddingAfter: playbackPaddingAfter }, deps);
  }, [deps, match.id]);

  // The job is cancelled where it was started, whichever playlist is open now.
  const cancel = useCallback(() => {
    const exportMatchId = useAnalysisStore.getState().currentExportMatchId ?? match.id;
    return cancelRunningExport(exportMatchId === match.id ? deps : mergedExportDeps(exportMatchId, env, analysisJobStore));
  }, [deps, env, match.id]);

  return { start, cancel, progress: own ? progress : null, starting: own && starting };
}
