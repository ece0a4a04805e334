import clsx from 'clsx';
import { BarChart3, Bell, FileText, Pin, PlayCircle, Shield, Users, UsersRound, X, type LucideIcon } from 'lucide-react';
import { useEffect, useRef, type KeyboardEvent, type PointerEvent } from 'react';
import { shortTabLabel, tabLabel } from '../../core/shell/tabLabel';
import { bulkCloseRemoves, tabKey, useWorkspace, type WorkspaceTab, type WorkspaceTabType } from '../../core/shell/workspaceStore';
import { useContextMenu, type ContextMenuItem } from '../../core/ui/ContextMenu';
import './TabStrip.css';

const TAB_ICONS: Record<WorkspaceTabType, LucideIcon> = {
  analytics: BarChart3,
  match: FileText,
  video: PlayCircle,
  admin: Shield,
  'my-teams': Users,
  'search-members': UsersRound,
  notifications: Bell,
};

/** The context menu of the tab at `index`, with each entry disabled where it would do nothing. */
export function tabMenuItems(index: number): ContextMenuItem[] {
  const store = useWorkspace.getState();
  const tab = store.tabs[index];
  if (!tab) return [];
  const key = tabKey(tab);
  const analytics = tab.type === 'analytics';
  const pinned = store.pinnedKeys.includes(key);
  const items: ContextMenuItem[] = [
    { label: 'Close', disabled: analytics || pinned, onSelect: () => store.close(index) },
    { label: 'Close others', disabled: !bulkCloseRemoves(store, 'others', index), onSelect: () => store.closeOthers(index) },
    { label: 'Close to the right', disabled: !bulkCloseRemoves(store, 'right', index), onSelect: () => store.closeToRight(index) },
    { label: 'Close all', disabled: !bulkCloseRemoves(store, 'all'), onSelect: () => store.closeAll() },
    { separator: true },
  ];
  if (store.previewKey === key) items.push({ label: 'Keep open', onSelect: () => store.promote(index) });
  items.push({ label: pinned ? 'Unpin tab' : 'Pin tab', disabled: analytics, onSelect: () => store.togglePin(index) });
  return items;
}

interface Drag {
  key: string;
  moved: boolean;
}

/**
 * The open tabs. A press on a tab and a move over another moves it there at
 * once; the click that ends such a drag is not an activation.
 */
export function TabStrip() {
  const tabs = useWorkspace((state) => state.tabs);
  const activeIndex = useWorkspace((state) => state.activeIndex);
  const previewKey = useWorkspace((state) => state.previewKey);
  const pinnedKeys = useWorkspace((state) => state.pinnedKeys);
  const context = useContextMenu('Tab actions');
  const drag = useRef<Drag | null>(null);
  const swallowClick = useRef(false);

  useEffect(() => {
    const end = () => {
      if (drag.current?.moved) swallowClick.current = true;
      drag.current = null;
    };
    document.addEventListener('pointerup', end);
    document.addEventListener('pointercancel', end);
    return () => {
      document.removeEventListener('pointerup', end);
      document.removeEventListener('pointercancel', end);
    };
  }, []);

  const store = useWorkspace.getState();

  const onPointerDown = (event: PointerEvent, tab: WorkspaceTab) => {
    swallowClick.current = false;
    if (event.button !== 0 || (event.target as Element).closest('.ws-tab__close')) return;
    drag.current = { key: tabKey(tab), moved: false };
  };

  const onPointerMove = (index: number) => {
    const current = drag.current;
    if (!current) return;
    const from = useWorkspace.getState().tabs.findIndex((open) => tabKey(open) === current.key);
    if (from < 0 || from === index) return;
    useWorkspace.getState().reorder(from, index);
    current.moved = true;
  };

  const activate = (index: number) => {
    if (swallowClick.current) {
      swallowClick.current = false;
      return;
    }
    store.setActiveIndex(index);
  };

  const onKeyDown = (event: KeyboardEvent, index: number) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      store.setActiveIndex(index);
    }
  };

  return (
    <div className="ws-tabs" role="tablist" aria-label="Workspace tabs">
      {tabs.map((tab, index) => {
        const key = tabKey(tab);
        const label = tabLabel(tab);
        const Icon = TAB_ICONS[tab.type];
        const pinned = pinnedKeys.includes(key);
        const active = index === activeIndex;
        const bindings = context.bind(() => tabMenuItems(useWorkspace.getState().tabs.findIndex((open) => tabKey(open) === key)));
        return (
          <div
            key={key}
            className={clsx('ws-tab', active && 'ws-tab--active', previewKey === key && 'ws-tab--preview')}
            data-tab-key={key}
            onContextMenu={bindings.onContextMenu}
            onPointerDown={(event) => {
              bindings.onPointerDown(event);
              onPointerDown(event, tab);
            }}
            onPointerMove={(event) => {
              bindings.onPointerMove(event);
              onPointerMove(index);
            }}
            onPointerUp={bindings.onPointerUp}
            onPointerCancel={bindings.onPointerCancel}
          >
            <div
              role="tab"
              aria-selected={active}
              tabIndex={active ? 0 : -1}
              title={label}
              className="ws-tab__main"
              onClick={() => activate(index)}
              onDoubleClick={() => store.promote(index)}
              onKeyDown={(event) => onKeyDown(event, index)}
            >
              <Icon size={13} aria-hidden="true" className="ws-tab__icon" />
              <span className="ws-tab__label">{shortTabLabel(tab)}</span>
            </div>
            {pinned ? (
              <Pin size={12} className="ws-tab__pin" aria-label="Pinned" />
            ) : tab.type !== 'analytics' ? (
              <button type="button" className="ws-tab__close" aria-label={`Close ${label}`} title={`Close ${label}`} onClick={() => store.close(index)}>
                <X size={12} aria-hidden="true" />
              </button>
            ) : null}
          </div>
        );
      })}
      {context.menu}
    </div>
  );
}
