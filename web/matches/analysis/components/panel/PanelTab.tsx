import clsx from 'clsx';
import type { ReactNode } from 'react';
import './PanelTab.css';

export interface PanelTabProps {
  selected: boolean;
  onSelect(): void;
  /** The content area the tabs switch. */
  controls: string;
  highlighted?: boolean;
  title?: string;
  children: ReactNode;
}

/** One tab of the toolbar; the panel has one content area, which every tab controls. */
export function PanelTab({ selected, onSelect, controls, highlighted = false, title, children }: PanelTabProps) {
  return (
    <button
      type="button"
      role="tab"
      aria-selected={selected}
      aria-controls={controls}
      tabIndex={selected ? 0 : -1}
      title={title}
      className={clsx('dp-tab', selected && 'dp-tab--selected', highlighted && 'dp-tab--highlighted')}
      onClick={onSelect}
    >
      {children}
    </button>
  );
}
