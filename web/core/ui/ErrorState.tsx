import clsx from 'clsx';
import { CircleAlert, RotateCcw } from 'lucide-react';
import type { ReactNode } from 'react';
import { Button } from './Button';
import './EmptyState.css';
import './ErrorState.css';

export interface ErrorStateProps {
  title?: ReactNode;
  message?: ReactNode;
  /** Re-runs the failed request; without it there is no button. */
  onRetry?: () => void;
  retrying?: boolean;
  className?: string;
}

export function ErrorState({
  title = 'Failed to load data',
  message = 'Something went wrong while fetching the data.',
  onRetry,
  retrying = false,
  className,
}: ErrorStateProps) {
  return (
    <div className={clsx('ui-empty', 'ui-error-state', className)} role="alert">
      <div className="ui-empty__icon ui-empty__icon--destructive" aria-hidden="true">
        <CircleAlert size={22} strokeWidth={1.75} />
      </div>
      <p className="ui-empty__title">{title}</p>
      <p className="ui-empty__description">{message}</p>
      {onRetry && (
        <div className="ui-empty__action">
          <Button variant="outline" size="sm" onClick={onRetry} loading={retrying}>
            {!retrying && <RotateCcw size={14} aria-hidden="true" />}
            Try Again
          </Button>
        </div>
      )}
    </div>
  );
}
