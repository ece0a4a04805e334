import type { ReactNode } from 'react';
import { SearchInput } from './SearchInput';
import './PanelToolbar.css';

export interface PanelToolbarProps {
  search: string;
  onSearchChange(value: string): void;
  placeholder?: string;
  /** A filter menu trigger, shown inside the search field. */
  filter?: ReactNode;
  action?: ReactNode;
}

export function PanelToolbar({ search, onSearchChange, placeholder, filter, action }: PanelToolbarProps) {
  return (
    <div className="ui-panel-toolbar">
      <SearchInput value={search} onValueChange={onSearchChange} placeholder={placeholder} trailing={filter} />
      {action}
    </div>
  );
}
