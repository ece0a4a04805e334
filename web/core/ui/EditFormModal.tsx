import clsx from 'clsx';
import { X } from 'lucide-react';
import { Dialog } from 'radix-ui';
import type { ReactNode } from 'react';
import { PageSpinner } from './Spinner';
import { useIsWide } from './useIsWide';
import { useStickyWhileClosing } from './useStickyWhileClosing';
import './iconButton.css';
import './dialog.css';
import './EditFormModal.css';

export interface EditFormModalProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  title: ReactNode;
  description?: ReactNode;
  size?: 'default' | 'wide';
  /** Shows a spinner instead of the content, while the record to edit loads. */
  loading?: boolean;
  children?: ReactNode;
  className?: string;
}

/** A form's frame: a centred dialog on wide windows, a bottom sheet on narrow ones. */
export function EditFormModal(props: EditFormModalProps) {
  const { open, onOpenChange } = props;
  const { title, description, size = 'default', loading = false, children, className } = useStickyWhileClosing(props, open);
  const wide = useIsWide();
  return (
    <Dialog.Root open={open} onOpenChange={onOpenChange}>
      <Dialog.Portal>
        <Dialog.Overlay className="ui-dialog-overlay" />
        <Dialog.Content
          className={clsx(
            wide ? 'ui-dialog' : 'ui-sheet',
            wide && size === 'wide' && 'ui-dialog--wide',
            className,
          )}
          data-presentation={wide ? 'dialog' : 'sheet'}
        >
          {!wide && <div className="ui-sheet__grip" aria-hidden="true" />}
          <div className="ui-dialog__header">
            <div>
              <Dialog.Title className="ui-dialog__title">{title}</Dialog.Title>
              {description ? (
                <Dialog.Description className="ui-dialog__description">{description}</Dialog.Description>
              ) : (
                <Dialog.Description className="sr-only">{title}</Dialog.Description>
              )}
            </div>
            <Dialog.Close className="ui-icon-button" aria-label="Close">
              <X size={16} aria-hidden="true" />
            </Dialog.Close>
          </div>
          <div className="ui-dialog__body">{loading ? <PageSpinner /> : children}</div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
