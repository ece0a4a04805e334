import clsx from 'clsx';
import { ArrowLeft } from 'lucide-react';
import type { ReactNode } from 'react';
import { useGoBack } from './useGoBack';
import './iconButton.css';
import './PageHeader.css';

export interface PageHeaderProps {
  title: ReactNode;
  subtitle?: ReactNode;
  /** Shows the back button. */
  showBack?: boolean;
  /** Runs on back; without it, back goes one step back in the history. */
  onBack?: () => void;
  actions?: ReactNode;
  sticky?: boolean;
  className?: string;
}

/** The header of a full page. */
export function PageHeader({ title, subtitle, showBack = false, onBack, actions, sticky = true, className }: PageHeaderProps) {
  const back = useGoBack(onBack);
  return (
    <header className={clsx('ui-page-header', sticky && 'ui-page-header--sticky', className)}>
      {showBack && (
        <button type="button" className="ui-icon-button" aria-label="Back" onClick={back}>
          <ArrowLeft size={18} aria-hidden="true" />
        </button>
      )}
      <div className="ui-page-header__text">
        <h1 className="ui-page-header__title">{title}</h1>
        {subtitle && <p className="ui-page-header__subtitle">{subtitle}</p>}
      </div>
      {actions && <div className="ui-page-header__actions">{actions}</div>}
    </header>
  );
}
