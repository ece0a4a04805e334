import { X } from 'lucide-react';
import { Dialog } from 'radix-ui';
import { PlayerDrawer } from '../../matches/analytics/panels/PlayerDrawer';
import '../../core/ui/dialog.css';
import '../../core/ui/iconButton.css';
import './AnalyticsPlayerDialog.css';

export interface DialogPlayer {
  jerseyNumber: number;
  teamId: string;
  playerName: string;
}

/** A player picked on the analytics page, over the page. */
export function AnalyticsPlayerDialog({ editionId, player, onClose }: { editionId: string; player: DialogPlayer | null; onClose(): void }) {
  return (
    <Dialog.Root open={player !== null} onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="ui-dialog-overlay" />
        <Dialog.Content className="ui-dialog analytics-player-dialog" aria-describedby={undefined}>
          <div className="analytics-player-dialog__header">
            <Dialog.Title className="ui-dialog__title">{player?.playerName.trim() || 'Player'}</Dialog.Title>
            <Dialog.Close className="ui-icon-button" aria-label="Close">
              <X size={18} aria-hidden="true" />
            </Dialog.Close>
          </div>
          <div className="analytics-player-dialog__body">
            <PlayerDrawer editionId={editionId} teamId={player?.teamId} jerseyNumber={player?.jerseyNumber} />
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
