import clsx from 'clsx';
import { Trash2, type LucideIcon } from 'lucide-react';
import { AlertDialog } from 'radix-ui';
import { useState, type ReactNode } from 'react';
import { Button } from './Button';
import { useStickyWhileClosing } from './useStickyWhileClosing';
import './input.css';
import './dialog.css';
import './DeleteConfirmDialog.css';

export interface DeleteConfirmDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  title: ReactNode;
  description?: ReactNode;
  icon?: LucideIcon;
  cancelText?: string;
  confirmText?: string;
  /** "destructive" paints icon and confirm button red; "default" uses the brand colours. */
  variant?: 'destructive' | 'default';
  /**
   * Runs on confirm. A returned promise keeps the dialog busy until it
   * settles and closes it when it resolves; a rejection leaves it open so
   * the user can try again (the caller reports the failure).
   */
  onConfirm(): void | Promise<unknown>;
  /** Busy because of work the caller tracks itself. */
  loading?: boolean;
  /** When set, confirming requires typing this exact text. */
  confirmValue?: string;
}

/** Whether the typed text unlocks the confirm button. */
export function typedConfirmationMatches(typed: string, expected: string): boolean {
  return expected.length > 0 && typed.trim() === expected;
}

export function DeleteConfirmDialog(props: DeleteConfirmDialogProps) {
  const { open, onOpenChange, onConfirm, loading = false } = props;
  // Texts freeze while the dialog animates out, so a caller clearing its
  // selection on close does not make the closing dialog flash empty.
  const shown = useStickyWhileClosing(props, open);
  const {
    title,
    description,
    icon: Icon = Trash2,
    cancelText = 'Cancel',
    confirmText = 'Delete',
    variant = 'destructive',
    confirmValue,
  } = shown;
  const [typed, setTyped] = useState('');
  const [running, setRunning] = useState(false);
  const busy = running || loading;
  const needsTyping = confirmValue !== undefined;
  const unlocked = !needsTyping || typedConfirmationMatches(typed, confirmValue);

  // Closing forgets what was typed, so the next opening asks afresh.
  const [wasOpen, setWasOpen] = useState(open);
  if (wasOpen !== open) {
    setWasOpen(open);
    if (!open) setTyped('');
  }

  const confirm = () => {
    const result = onConfirm();
    if (!(result instanceof Promise)) return;
    setRunning(true);
    result.then(
      () => {
        setRunning(false);
        onOpenChange(false);
      },
      () => setRunning(false),
    );
  };

  return (
    <AlertDialog.Root open={open} onOpenChange={(next) => !busy && onOpenChange(next)}>
      <AlertDialog.Portal>
        <AlertDialog.Overlay className="ui-dialog-overlay" />
        <AlertDialog.Content className="ui-dialog ui-confirm">
          <div className={clsx('ui-confirm__icon', `ui-confirm__icon--${variant}`)} aria-hidden="true">
            <Icon size={20} />
          </div>
          <AlertDialog.Title className="ui-dialog__title">{title}</AlertDialog.Title>
          {description ? (
            <AlertDialog.Description className="ui-dialog__description">{description}</AlertDialog.Description>
          ) : (
            <AlertDialog.Description className="sr-only">{title}</AlertDialog.Description>
          )}
          {needsTyping && (
            <div className="ui-confirm__typing">
              <label htmlFor="ui-confirm-typed">
                To confirm, type "<strong>{confirmValue || '…'}</strong>" in the box below
              </label>
              <input
                id="ui-confirm-typed"
                className="ui-input"
                value={typed}
                onChange={(event) => setTyped(event.target.value)}
                autoComplete="off"
                autoCorrect="off"
                autoCapitalize="off"
                spellCheck={false}
                disabled={busy}
              />
            </div>
          )}
          <div className="ui-dialog__footer">
            <AlertDialog.Cancel asChild>
              <Button variant="secondary" disabled={busy}>
                {cancelText}
              </Button>
            </AlertDialog.Cancel>
            <Button
              variant={variant === 'destructive' ? 'destructive' : 'default'}
              loading={busy}
              disabled={!unlocked}
              onClick={confirm}
            >
              {confirmText}
            </Button>
          </div>
        </AlertDialog.Content>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
