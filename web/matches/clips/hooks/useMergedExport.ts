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
  const progress = useAnalysisStore((state) => state.exportProgress);
  const starting = useAnalysisStore((state) => state.exportProgress !== null && state.currentExportJobId === null);
  const deps = useMemo(() => mergedExportDeps(match.id, env, analysisJobStore), [match.id, env]);

  const start = useCallback(async (actions: ClipAction[]) => {
    const { playbackPaddingBefore, playbackPaddingAfter } = useAnalysisStore.getState();
    await runMergedExport({ actions, paddingBefore: playbackPaddingBefore, paddingAfter: playbackPaddingAfter }, deps);
  }, [deps]);

  const cancel = useCallback(() => cancelRunningExport(deps), [deps]);

  return { start, cancel, progress, starting };
}
