import { RefreshCw, RotateCcw, TriangleAlert } from 'lucide-react';
import { Button } from '../../core/ui/Button';
import './ErrorScreen.css';

export function errorMessageOf(error: unknown): string {
  if (error instanceof Error) return error.message || error.name;
  if (typeof error === 'string') return error;
  if (typeof error === 'object' && error !== null) {
    const { statusText, status, data } = error as { statusText?: unknown; status?: unknown; data?: unknown };
    if (typeof status === 'number') return `${status} ${typeof statusText === 'string' ? statusText : ''}`.trim();
    if (typeof data === 'string') return data;
  }
  return String(error);
}

export interface ErrorScreenProps {
  error: unknown;
  onRetry(): void;
  onReload?: () => void;
}

export function ErrorScreen({ error, onRetry, onReload = () => window.location.reload() }: ErrorScreenProps) {
  return (
    <div className="shell-error" role="alert">
      <div className="shell-error__card">
        <div className="shell-error__icon" aria-hidden="true">
          <TriangleAlert size={22} />
        </div>
        <h1 className="shell-error__title">Something went wrong</h1>
        <pre className="shell-error__message">{errorMessageOf(error)}</pre>
        <div className="shell-error__actions">
          <Button onClick={onRetry}>
            <RotateCcw size={14} aria-hidden="true" />
            Try again
          </Button>
          <Button variant="outline" onClick={onReload}>
            <RefreshCw size={14} aria-hidden="true" />
            Reload
          </Button>
        </div>
      </div>
    </div>
  );
}
