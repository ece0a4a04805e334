import clsx from 'clsx';
import { CircleAlert, CircleCheck, X } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { Button } from './Button';
import { ProgressBar } from './ProgressBar';
import './ProgressCard.css';

export type ProgressStatus = 'in-progress' | 'success' | 'error';

export interface ProgressCardProps {
  title: string;
  status: ProgressStatus;
  /** 0 to 100. */
  progress: number;
  inProgressText?: string;
  successText?: string;
  errorMessage?: string | null;
  /** Asked before cancelling; defaults to "Cancel {title}?". */
  cancelQuestion?: string;
  onCancel?: () => void;
  onDismiss?: () => void;
  icon?: ReactNode;
  className?: string;
}

/** One running or finished upload, download or export, with a guarded cancel. */
export function ProgressCard({
  title,
  status,
  progress,
  inProgressText = 'In progress',
  successText,
  errorMessage,
  cancelQuestion,
  onCancel,
  onDismiss,
  icon,
  className,
}: ProgressCardProps) {
  const [asking, setAsking] = useState(false);
  const running = status === 'in-progress';
  const percent = Math.round(Math.min(100, Math.max(0, progress)));

  const close = () => {
    if (running) setAsking(true);
    else onDismiss?.();
  };

  return (
    <div className={clsx('ui-progress-card', `ui-progress-card--${status}`, className)}>
      <div className="ui-progress-card__head">
        {icon && <span className="ui-progress-card__icon">{icon}</span>}
        <span className="ui-progress-card__title" title={title}>
          {title}
        </span>
        <button type="button" className="ui-progress-card__close" aria-label={running ? 'Cancel' : 'Dismiss'} onClick={close}>
          <X size={14} aria-hidden="true" />
        </button>
      </div>
      {running && asking ? (
        <div className="ui-progress-card__ask" role="alertdialog" aria-label={cancelQuestion ?? `Cancel ${title}?`}>
          <p>{cancelQuestion ?? `Cancel ${title}?`}</p>
          <div className="ui-progress-card__ask-actions">
            <Button
              size="sm"
              variant="destructive"
              onClick={() => {
                setAsking(false);
                onCancel?.();
              }}
            >
              Yes, Cancel
            </Button>
            <Button size="sm" variant="secondary" onClick={() => setAsking(false)}>
              No, Continue
            </Button>
          </div>
        </div>
      ) : running ? (
        <>
          <div className="ui-progress-card__status">
            <span>{inProgressText}...</span>
            <span className="ui-progress-card__percent">{percent}%</span>
          </div>
          <ProgressBar value={percent} label={title} />
        </>
      ) : status === 'success' ? (
        <div className="ui-progress-card__status ui-progress-card__status--success">
          <CircleCheck size={14} aria-hidden="true" />
          <span>{successText || 'Done'}</span>
        </div>
      ) : (
        <div className="ui-progress-card__status ui-progress-card__status--error">
          <CircleAlert size={14} aria-hidden="true" />
          <span>{errorMessage || 'Failed'}</span>
        </div>
      )}
    </div>
  );
}
