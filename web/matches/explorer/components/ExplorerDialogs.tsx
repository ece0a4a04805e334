import { useEffect, useRef } from 'react';
import { DeleteConfirmDialog } from '../../../core/ui/DeleteConfirmDialog';
import { useMatchMediaOperations, usePrivateMatchMutations } from '../../catalogue/api/matchMutations';
import { matchTitle } from '../../catalogue/labels';
import { primaryConfirmationLines, SET_PRIMARY_CONFIRM_TITLE } from '../../catalogue/teamMatchStatus';
import type { DecoratedMatch } from '../../catalogue/types';
import { deletionText, type ExplorerDialog } from '../explorerDialog';
import { PrivateMatchFormDialog } from './PrivateMatchFormDialog';

export interface ExplorerDialogsProps {
  dialog: ExplorerDialog | null;
  onClose(): void;
  /** A renamed private match opens in its tab. */
  onSaved(match: DecoratedMatch): void;
}

type MediaDialog = Exclude<ExplorerDialog, { kind: 'private-form' } | { kind: 'delete-match' }>;

/** Runs once, for operations that need no question. */
function RunOnce({ run, onDone }: { run(): Promise<unknown>; onDone(): void }) {
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    run().then(onDone, onDone);
  }, [run, onDone]);
  return null;
}

/** The questions about one match's files, with the operations that follow the answer. */
function MediaDialogs({ dialog, onClose }: { dialog: MediaDialog; onClose(): void }) {
  const operations = useMatchMediaOperations(dialog.match);
  if (dialog.kind === 'set-primary') {
    const run = () => operations.makePrimary.mutateAsync(dialog.file.id);
    if (!dialog.confirm) return <RunOnce run={run} onDone={onClose} />;
    return (
      <DeleteConfirmDialog
        open
        onOpenChange={(open) => !open && onClose()}
        variant="default"
        title={SET_PRIMARY_CONFIRM_TITLE}
        description={primaryConfirmationLines(dialog.file, matchTitle(dialog.match)).map((line) => (
          <span key={line} className="explorer-dialog__line">
            {line}{' '}
          </span>
        ))}
        confirmText="Set as primary"
        onConfirm={run}
      />
    );
  }
  const text = deletionText(dialog);
  return (
    <DeleteConfirmDialog
      open
      onOpenChange={(open) => !open && onClose()}
      title={text.title}
      description={text.description}
      onConfirm={() =>
        dialog.kind === 'delete-video'
          ? operations.deleteVideo.mutateAsync(dialog.video.id)
          : operations.deleteScoutFile.mutateAsync(dialog.file.id)
      }
    />
  );
}

function DeleteMatchDialog({ match, onClose }: { match: DecoratedMatch; onClose(): void }) {
  const { remove } = usePrivateMatchMutations();
  const text = deletionText({ kind: 'delete-match', match });
  return (
    <DeleteConfirmDialog
      open
      onOpenChange={(open) => !open && onClose()}
      title={text.title}
      description={text.description}
      onConfirm={() => remove.mutateAsync(match.id)}
    />
  );
}

/** Whatever question or form the explorer is showing. */
export function ExplorerDialogs({ dialog, onClose, onSaved }: ExplorerDialogsProps) {
  if (!dialog) return null;
  if (dialog.kind === 'private-form') {
    return (
      <PrivateMatchFormDialog
        match={dialog.match}
        onClose={onClose}
        onSaved={(saved) => {
          if (dialog.match) onSaved(saved);
        }}
      />
    );
  }
  if (dialog.kind === 'delete-match') return <DeleteMatchDialog match={dialog.match} onClose={onClose} />;
  return <MediaDialogs key={`${dialog.kind}:${dialog.match.id}`} dialog={dialog} onClose={onClose} />;
}
