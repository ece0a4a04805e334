import { useMutation, useQueryClient } from '@tanstack/react-query';
import { Crosshair, Layers, RotateCcw, X } from 'lucide-react';
import { Dialog } from 'radix-ui';
import type { ReactNode } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { toast } from '../../../../core/toast/toast';
import '../../../../core/ui/iconButton.css';
import { useAnalysisStore } from '../../../player/analysisStore';
import { updateSetOffset } from '../../../scout/api/scoutApi';
import { scoutKeys } from '../../../scout/api/scoutQueries';
import type { DecoratedAction } from '../../../scout/types';
import { SYNC_MESSAGES } from '../../actionSync';
import './SyncActionSheet.css';

export interface SyncActionSheetProps {
  matchId: string;
  /** The action being aligned; null closes the sheet. */
  action: DecoratedAction | null;
  onClose(): void;
  /** Where the sheet is laid over: the data panel when there is one. */
  container?: HTMLElement | null;
}

function Choice({ icon, label, hint, onChoose, busy }: { icon: ReactNode; label: string; hint: string; onChoose(): void; busy?: boolean }) {
  return (
    <button type="button" className="tl-sync__choice" onClick={onChoose} disabled={busy} aria-busy={busy || undefined}>
      <span className="tl-sync__icon" aria-hidden="true">
        {icon}
      </span>
      <span className="tl-sync__text">
        <span className="tl-sync__label">{label}</span>
        <span className="tl-sync__hint">{hint}</span>
      </span>
    </button>
  );
}

/**
 * Re-aligns the video at one action, from the player's current position:
 * from this action on (a manual anchor), for this action alone (an override),
 * or back to the defaults (no anchors, no overrides, offset 0 for the set).
 */
export function SyncActionSheet({ matchId, action, onClose, container }: SyncActionSheetProps) {
  const client = useApiClient();
  const queryClient = useQueryClient();
  const setId = action?.point?.set_id;
  const markSetsStale = () => void queryClient.invalidateQueries({ queryKey: scoutKeys.allSets(matchId) });
  const reset = useMutation({
    mutationFn: (id: string) => updateSetOffset(id, 0, client),
    onSuccess: (_result, id) => {
      useAnalysisStore.getState().setInitialOffset(id, 0);
      markSetsStale();
      toast.warn(SYNC_MESSAGES.reset);
      onClose();
    },
    onError: () => toast.error(undefined, SYNC_MESSAGES.resetFailed),
  });

  const applyToRemaining = () => {
    if (!action) return;
    const { addManualSyncPoint, currentVideoTime } = useAnalysisStore.getState();
    addManualSyncPoint(matchId, { localTimestamp: action.local_timestamp, videoOffsetSeconds: currentVideoTime });
    markSetsStale();
    toast.success(SYNC_MESSAGES.propagated);
    onClose();
  };
  const applyToThis = () => {
    if (!action) return;
    const { setActionOverride, currentVideoTime } = useAnalysisStore.getState();
    setActionOverride(action.id, currentVideoTime);
    toast.success(SYNC_MESSAGES.isolated);
    onClose();
  };
  const resetSync = () => {
    if (!setId) return;
    useAnalysisStore.getState().clearMatchAlignment(matchId);
    reset.mutate(setId);
  };

  return (
    <Dialog.Root open={action !== null} onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal container={container ?? undefined}>
        <Dialog.Overlay className="tl-sync-overlay" />
        <Dialog.Content className="tl-sync">
          <div className="tl-sync__head">
            <Dialog.Title className="tl-sync__title">
              Sync Action: {action?.skill} #{action?.player_number}
            </Dialog.Title>
            <Dialog.Close className="ui-icon-button" aria-label="Close">
              <X size={15} aria-hidden="true" />
            </Dialog.Close>
          </div>
          <Dialog.Description className="tl-sync__description">Adjust video synchronization for this set.</Dialog.Description>
          <div className="tl-sync__choices">
            <Choice icon={<Layers size={16} />} label="Apply to this and remaining" hint="Segmented sync (Delta propagation)" onChoose={applyToRemaining} />
            <Choice icon={<Crosshair size={16} />} label="Apply only this action" hint="Isolated fix (No propagation)" onChoose={applyToThis} />
            <Choice icon={<RotateCcw size={16} />} label="Reset sync" hint="Restore defaults" onChoose={resetSync} busy={reset.isPending} />
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
