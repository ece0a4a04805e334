import { ChevronLeft, X } from 'lucide-react';
import type { ReactNode } from 'react';
import './iconButton.css';
import './PanelHeader.css';

export interface PanelHeaderProps {
  title: ReactNode;
  onBack?: () => void;
  onClose?: () => void;
  actions?: ReactNode;
}

/** The header of side panels: optional back, title, actions, close. */
export function PanelHeader({ title, onBack, onClose, actions }: PanelHeaderProps) {
  return (
    <header className="ui-panel-header">
      {onBack && (
        <button type="button" className="ui-icon-button" aria-label="Back" onClick={onBack}>
          <ChevronLeft size={18} aria-hidden="true" />
        </button>
      )}
      <h2 className="ui-panel-header__title">{title}</h2>
      {actions && <div className="ui-panel-header__actions">{actions}</div>}
      {onClose && (
        <button type="button" className="ui-icon-button" aria-label="Close" onClick={onClose}>
          <X size={16} aria-hidden="true" />
        </button>
      )}
    </header>
  );
}
