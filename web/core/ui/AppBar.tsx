import { ChevronLeft } from 'lucide-react';
import type { ReactNode } from 'react';
import { useEdgeColors } from '../host/useEdgeColors';
import { useGoBack } from './useGoBack';
import './iconButton.css';
import './AppBar.css';

export interface AppBarProps {
  title: ReactNode;
  /** Runs on back; without it, back goes one step back in the history. */
  onBack?: () => void;
  /** Hide the back button on top-level screens. */
  showBack?: boolean;
  actions?: ReactNode;
}

/** The top bar of narrow screens. */
export function AppBar({ title, onBack, showBack = true, actions }: AppBarProps) {
  useEdgeColors('--card', '--card');
  const back = useGoBack(onBack);
  return (
    <header className="ui-app-bar">
      {showBack && (
        <button type="button" className="ui-icon-button" aria-label="Back" onClick={back}>
          <ChevronLeft size={20} aria-hidden="true" />
        </button>
      )}
      <h1 className="ui-app-bar__title">{title}</h1>
      {actions && <div className="ui-app-bar__actions">{actions}</div>}
    </header>
  );
}
