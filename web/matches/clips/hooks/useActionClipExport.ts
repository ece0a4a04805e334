import { useCallback, useState } from 'react';
import { useAnalysisStore } from '../../player/analysisStore';
import { exportOneAction, type ClipAction, type ClipMatch } from '../actionExport';
import { useExportEnvironment } from './useExportEnvironment';

export interface ActionClipExportOptions {
  /** Shown when a failure carries no message of its own. */
  fallback?: string;
}

export interface ActionClipExport {
  exportAction(action: ClipAction): Promise<void>;
  /** Actions whose clip is being made: their rows show "Extracting clip...". */
  exportingIds: ReadonlySet<string>;
}

export function useActionClipExport(match: ClipMatch, options: ActionClipExportOptions = {}): ActionClipExport {
  const env = useExportEnvironment();
  const [exportingIds, setExportingIds] = useState<ReadonlySet<string>>(() => new Set());
  const { id: matchId, video_url: videoUrl } = match;
  const { fallback } = options;

  const exportAction = useCallback(
    async (action: ClipAction) => {
      const { playbackPaddingBefore, playbackPaddingAfter } = useAnalysisStore.getState();
      setExportingIds((ids) => new Set(ids).add(action.id));
      try {
        await exportOneAction(
          {
            match: { id: matchId, video_url: videoUrl },
            action,
            paddingBefore: playbackPaddingBefore,
            paddingAfter: playbackPaddingAfter,
            failureText: fallback,
          },
          env,
        );
      } finally {
        setExportingIds((ids) => {
          const next = new Set(ids);
          next.delete(action.id);
          return next;
        });
      }
    },
    [env, matchId, videoUrl, fallback],
  );

  return { exportAction, exportingIds };
}
