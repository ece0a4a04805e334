import { createContext, useContext } from 'react';
import type { ContextMenuBindings, ContextMenuItem } from '../../../core/ui/ContextMenu';
import type { ExplorerActions } from '../hooks/useExplorerActions';

export interface ExplorerRowContext {
  actions: ExplorerActions;
  bindMenu(items: () => ContextMenuItem[]): ContextMenuBindings;
  /** Leagues and editions where somebody's video upload runs. */
  uploading: { leagues: ReadonlySet<string>; editions: ReadonlySet<string> };
}

export const ExplorerRowContextValue = createContext<ExplorerRowContext | null>(null);

export function useExplorerRowContext(): ExplorerRowContext {
  const value = useContext(ExplorerRowContextValue);
  if (!value) throw new Error('Tree rows must be inside the match explorer');
  return value;
}
