import { useEffect } from 'react';
import { usesCommandKey } from '../../core/shell/shortcuts';
import { useWorkspace } from '../../core/shell/workspaceStore';

export const LEFT_SIDEBAR_KEYS = '⌘\\';
export const RIGHT_SIDEBAR_KEYS = '⌥⌘\\';

export interface SidebarKey {
  key: string;
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

/**
 * Which sidebar a key press toggles: the command key (Control outside Apple
 * systems) with backslash for the left, with Alt as well for the right. The
 * key's place counts, not its character, which Alt changes on some layouts.
 */
export function sidebarFor(event: SidebarKey, commandKey: boolean = usesCommandKey()): 'left' | 'right' | null {
  const modifier = commandKey ? event.metaKey && !event.ctrlKey : event.ctrlKey && !event.metaKey;
  if (!modifier || event.shiftKey) return null;
  if (event.code !== 'Backslash' && event.key !== '\\') return null;
  return event.altKey ? 'right' : 'left';
}

/** The sidebar shortcuts, while the workspace is on screen. */
export function useSidebarShortcuts(toggleRight: () => void): void {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const side = sidebarFor(event);
      if (!side) return;
      event.preventDefault();
      if (side === 'left') useWorkspace.getState().toggleLeftPanel();
      else toggleRight();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [toggleRight]);
}
