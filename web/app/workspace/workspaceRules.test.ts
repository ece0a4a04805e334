import { describe, expect, it } from 'vitest';
import type { WorkspaceTab } from '../../core/shell/workspaceStore';
import { keptTabKeys } from './keptTabs';
import { isRightPaneShown } from './rightPane';
import { sidebarFor, type SidebarKey } from './workspaceShortcuts';

describe('the right pane', () => {
  const tabs: WorkspaceTab[] = [
    { type: 'analytics' },
    { type: 'match', matchId: '1', label: 'A – B' },
    { type: 'video', matchId: '1', label: 'A – B' },
    { type: 'my-teams' },
    { type: 'notifications' },
  ];
  it.each(tabs.map((tab) => [tab.type, tab, ['analytics', 'match', 'video'].includes(tab.type)] as const))(
    'for a %s tab while open: shown = %s',
    (_, tab, shown) => {
      expect(isRightPaneShown(tab, true, false)).toBe(shown);
      expect(isRightPaneShown(tab, false, false)).toBe(false);
      expect(isRightPaneShown(tab, false, true)).toBe(true);
    },
  );
});

describe('tabs kept mounted', () => {
  const open = new Set(['analytics', 'match:1', 'match:2', 'video:1', 'video:2', 'admin']);
  it.each<[string, string[], string | null, string[]]>([
    ['the active tab comes first', [], 'match:1', ['match:1']],
    ['then the ones shown before it, three at most', ['match:2', 'admin', 'analytics'], 'match:1', ['match:1', 'match:2', 'admin']],
    ['returning to a kept tab moves it forward', ['match:2', 'admin', 'match:1'], 'match:1', ['match:1', 'match:2', 'admin']],
    ['video tabs are kept like the others', ['video:1', 'match:1'], 'video:2', ['video:2', 'video:1', 'match:1']],
    ['closed tabs are dropped', ['closed', 'admin'], 'analytics', ['analytics', 'admin']],
  ])('%s', (_, previous, active, kept) => {
    expect(keptTabKeys(previous, active, open)).toEqual(kept);
  });
});

describe('sidebar shortcuts', () => {
  const key = (over: Partial<SidebarKey>): SidebarKey => ({ key: '\\', code: 'Backslash', ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...over });
  it.each<[string, SidebarKey, boolean, 'left' | 'right' | null]>([
    ['Ctrl+\\ outside Apple systems', key({ ctrlKey: true }), false, 'left'],
    ['Ctrl+Alt+\\ outside Apple systems', key({ ctrlKey: true, altKey: true, key: '«' }), false, 'right'],
    ['Cmd+\\ on Apple systems', key({ metaKey: true }), true, 'left'],
    ['Alt+Cmd+\\ on Apple systems', key({ metaKey: true, altKey: true, key: '«' }), true, 'right'],
    ['Cmd+\\ outside Apple systems', key({ metaKey: true }), false, null],
    ['a bare backslash', key({}), false, null],
    ['with Shift', key({ ctrlKey: true, shiftKey: true }), false, null],
    ['another key', key({ ctrlKey: true, key: 'b', code: 'KeyB' }), false, null],
  ])('%s', (_, event, commandKey, side) => {
    expect(sidebarFor(event, commandKey)).toBe(side);
  });
});
