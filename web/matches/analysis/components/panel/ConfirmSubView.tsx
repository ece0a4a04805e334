import { useState } from 'react';
import { Button } from '../../../../core/ui/Button';
import { confirmationText, type Confirmation } from './confirmations';
import { SubViewFrame } from './SubViewFrame';
import './ConfirmSubView.css';

export interface ConfirmSubViewProps {
  confirmation: Confirmation;
  /** Runs the operation; a rejection means it failed and has said so itself. */
  run(confirmation: Confirmation): Promise<unknown>;
  onClose(): void;
}

/** Asks before a media operation; stays open when the operation fails, so the user can try again or go back. */
export function ConfirmSubView({ confirmation, run, onClose }: ConfirmSubViewProps) {
  const [busy, setBusy] = useState(false);
  const text = confirmationText(confirmation);
  const [first, ...rest] = text.lines;
  const question = confirmation.kind === 'setPrimary';

  const confirm = async () => {
    setBusy(true);
    try {
      await run(confirmation);
      onClose();
    } catch {
      // The operation's own toast reports the failure; the view stays for another try.
      setBusy(false);
    }
  };

  return (
    <SubViewFrame title={text.title} onBack={onClose}>
      <div className="dp-confirm" role="alertdialog" aria-label="Confirm action">
        <h3 className="dp-confirm__heading">Confirm action</h3>
        <p className={question ? 'dp-confirm__question' : undefined}>{first}</p>
        {rest.map((line) => (
          <p key={line}>{line}</p>
        ))}
        <div className="dp-confirm__buttons">
          <Button variant="outline" onClick={onClose} disabled={busy}>
            Cancel
          </Button>
          <Button variant="destructive" loading={busy} onClick={() => void confirm()}>
            {text.confirm}
          </Button>
        </div>
      </div>
    </SubViewFrame>
  );
}
