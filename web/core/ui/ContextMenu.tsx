import clsx from 'clsx';
import { Check, ChevronRight } from 'lucide-react';
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent,
  type PointerEvent,
  type ReactNode,
} from 'react';
import { createPortal } from 'react-dom';
import { placeContextMenu, placeSubmenu, type ContextMenuPlacement, type PagePoint } from './contextMenuPlacement';
import { pageRectOf, pageViewport } from './pageUnits';
import { useLongPress } from './useLongPress';
import './DropdownMenu.css';
import './ContextMenu.css';

export interface ContextMenuAction {
  label: string;
  onSelect?(): void;
  disabled?: boolean;
  destructive?: boolean;
  /** Given, the item shows a check mark (ticked or not) and is announced as a check box. */
  checked?: boolean;
  icon?: ReactNode;
  shortcut?: ReactNode;
  submenu?: ContextMenuItem[];
}

export interface ContextMenuSeparator {
  separator: true;
}

export type ContextMenuItem = ContextMenuAction | ContextMenuSeparator;

export function isSeparator(item: ContextMenuItem): item is ContextMenuSeparator {
  return 'separator' in item;
}

type Anchor = { point: PagePoint } | { item: HTMLElement };

const MENU_ATTRIBUTE = 'data-context-menu';
const ITEM_SELECTOR = ':scope > [role^="menuitem"]:not([data-disabled])';

/** The menu's size without a height limit, measured where it cannot be squeezed. */
function naturalSize(element: HTMLElement) {
  const { style } = element;
  const kept = { top: style.top, left: style.left, maxHeight: style.maxHeight };
  Object.assign(style, { top: '0px', left: '0px', maxHeight: 'none' });
  const size = { width: element.offsetWidth, height: element.offsetHeight };
  Object.assign(style, kept);
  return size;
}

/**
 * A pointer position in unzoomed page units. Event coordinates come in the
 * same units as the engine's element rectangles, so the root's rectangle,
 * seen both ways, tells the factor.
 */
function pagePoint(x: number, y: number): PagePoint {
  const root = document.documentElement;
  const seen = root.getBoundingClientRect();
  const page = pageRectOf(root);
  const scale = seen.width > 0 && page.right - page.left > 0 ? seen.width / (page.right - page.left) : 1;
  return { x: x / scale, y: y / scale };
}

function enabledItems(menu: HTMLElement): HTMLElement[] {
  return Array.from(menu.querySelectorAll<HTMLElement>(ITEM_SELECTOR));
}

/** ArrowDown and ArrowUp go round the enabled items; from the menu itself they start at either end. */
function cycleFocus(menu: HTMLElement, step: 1 | -1): void {
  const items = enabledItems(menu);
  if (items.length === 0) return;
  const current = items.indexOf(document.activeElement as HTMLElement);
  const next = current < 0 ? (step === 1 ? 0 : items.length - 1) : (current + step + items.length) % items.length;
  items[next]?.focus({ preventScroll: true });
}

interface LevelProps {
  items: ContextMenuItem[];
  anchor: Anchor;
  /** Focus the first item on opening (a submenu opened from the keyboard). */
  focusFirst: boolean;
  /** Closes every level. */
  closeAll(): void;
  /** Closes this level only, back to the item that opened it (none at the top). */
  leave?(): void;
  label?: string;
}

interface OpenSubmenu {
  index: number;
  element: HTMLElement;
  focusFirst: boolean;
}

function MenuLevel({ items, anchor, focusFirst, closeAll, leave, label }: LevelProps) {
  const ref = useRef<HTMLDivElement | null>(null);
  const [placement, setPlacement] = useState<ContextMenuPlacement | null>(null);
  const [submenu, setSubmenu] = useState<OpenSubmenu | null>(null);

  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const size = naturalSize(element);
    const viewport = pageViewport();
    setPlacement('point' in anchor ? placeContextMenu(anchor.point, size, viewport) : placeSubmenu(pageRectOf(anchor.item), size, viewport));
  }, [anchor]);

  const placed = placement !== null;
  const isSubmenu = leave !== undefined;
  useLayoutEffect(() => {
    const element = ref.current;
    if (!placed || !element) return;
    if (focusFirst) enabledItems(element)[0]?.focus({ preventScroll: true });
    // A submenu opened by the pointer leaves the focus on the item that opened it.
    else if (!isSubmenu) element.focus({ preventScroll: true });
  }, [placed, focusFirst, isSubmenu]);

  const openSubmenu = (index: number, element: HTMLElement, withFocus: boolean) => {
    if (submenu?.index === index && !withFocus) return;
    setSubmenu({ index, element, focusFirst: withFocus });
  };
  const closeSubmenu = () => {
    const opener = submenu?.element;
    setSubmenu(null);
    opener?.focus({ preventScroll: true });
  };

  const choose = (item: ContextMenuAction, index: number, element: HTMLElement, fromKeyboard: boolean) => {
    if (item.disabled) return;
    if (item.submenu) {
      openSubmenu(index, element, fromKeyboard);
      return;
    }
    closeAll();
    item.onSelect?.();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    // Submenus are portals inside this level's React tree: their keys must not act here too.
    event.stopPropagation();
    const menu = ref.current;
    if (!menu) return;
    const focused = document.activeElement as HTMLElement | null;
    const index = focused?.parentElement === menu ? Number(focused.dataset.index) : -1;
    const item = index >= 0 ? items[index] : undefined;
    const action = item && !isSeparator(item) ? item : undefined;
    switch (event.key) {
      case 'ArrowDown':
      case 'ArrowUp':
        event.preventDefault();
        cycleFocus(menu, event.key === 'ArrowDown' ? 1 : -1);
        break;
      case 'Enter':
      case ' ':
        event.preventDefault();
        if (action && focused) choose(action, index, focused, true);
        break;
      case 'ArrowRight':
        event.preventDefault();
        if (action?.submenu && !action.disabled && focused) openSubmenu(index, focused, true);
        break;
      case 'ArrowLeft':
        event.preventDefault();
        leave?.();
        break;
      case 'Escape':
        event.preventDefault();
        if (leave) leave();
        else closeAll();
        break;
      case 'Tab':
        event.preventDefault();
        closeAll();
        break;
    }
  };

  const opened = submenu ? items[submenu.index] : undefined;

  return createPortal(
    <div
      ref={ref}
      role="menu"
      aria-label={label}
      aria-orientation="vertical"
      tabIndex={-1}
      data-context-menu=""
      className="ui-menu ui-context-menu"
      style={{
        position: 'fixed',
        top: placement?.top ?? 0,
        left: placement?.left ?? 0,
        maxHeight: placement?.maxHeight,
        visibility: placement ? undefined : 'hidden',
      }}
      onKeyDown={onKeyDown}
      onContextMenu={(event) => event.preventDefault()}
    >
      {items.map((item, index) =>
        isSeparator(item) ? (
          <div key={`separator-${index}`} role="separator" aria-orientation="horizontal" className="ui-menu__separator" />
        ) : (
          <div
            key={`${item.label}-${index}`}
            data-index={index}
            role={item.checked === undefined ? 'menuitem' : 'menuitemcheckbox'}
            aria-checked={item.checked}
            aria-disabled={item.disabled ? true : undefined}
            aria-haspopup={item.submenu ? 'menu' : undefined}
            aria-expanded={item.submenu ? submenu?.index === index : undefined}
            data-disabled={item.disabled ? '' : undefined}
            tabIndex={-1}
            className={clsx('ui-menu__item', item.destructive && 'ui-menu__item--destructive')}
            onPointerMove={(event: PointerEvent<HTMLDivElement>) => {
              if (item.disabled) return;
              const element = event.currentTarget;
              if (document.activeElement !== element) element.focus({ preventScroll: true });
              if (item.submenu) openSubmenu(index, element, false);
              else if (submenu) setSubmenu(null);
            }}
            onClick={(event: MouseEvent<HTMLDivElement>) => choose(item, index, event.currentTarget, false)}
          >
            {(item.icon || item.checked !== undefined) && (
              <span className="ui-menu__icon">{item.checked ? <Check size={14} /> : item.icon}</span>
            )}
            <span className="ui-menu__text">{item.label}</span>
            {item.shortcut && <span className="ui-menu__shortcut">{item.shortcut}</span>}
            {item.submenu && <ChevronRight size={14} className="ui-context-menu__chevron" aria-hidden="true" />}
          </div>
        ),
      )}
      {submenu && opened && !isSeparator(opened) && opened.submenu && (
        <MenuLevel
          key={submenu.index}
          items={opened.submenu}
          anchor={{ item: submenu.element }}
          focusFirst={submenu.focusFirst}
          closeAll={closeAll}
          leave={closeSubmenu}
          label={opened.label}
        />
      )}
    </div>,
    document.body,
  );
}

function insideMenu(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(`[${MENU_ATTRIBUTE}]`) !== null;
}

export interface ContextMenuProps {
  /** Where the pointer was, in the event's own (client) coordinates. */
  x: number;
  y: number;
  items: ContextMenuItem[];
  onClose(): void;
  label?: string;
}

/**
 * A menu at the pointer. It closes when the user turns elsewhere (a press or
 * scroll outside, the focus leaving, the window changing size or losing the
 * focus) and gives the focus back to where it was.
 */
export function ContextMenu({ x, y, items, onClose, label }: ContextMenuProps) {
  const anchor = useMemo(() => ({ point: pagePoint(x, y) }), [x, y]);
  const closeRef = useRef(onClose);
  useLayoutEffect(() => {
    closeRef.current = onClose;
  }, [onClose]);

  useEffect(() => {
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const close = () => closeRef.current();
    const onPointerDown = (event: Event) => {
      if (!insideMenu(event.target)) close();
    };
    const onScroll = (event: Event) => {
      if (!insideMenu(event.target)) close();
    };
    const onFocusIn = (event: FocusEvent) => {
      if (!insideMenu(event.target)) close();
    };
    document.addEventListener('pointerdown', onPointerDown, true);
    document.addEventListener('scroll', onScroll, true);
    document.addEventListener('focusin', onFocusIn, true);
    window.addEventListener('resize', close);
    window.addEventListener('blur', close);
    return () => {
      document.removeEventListener('pointerdown', onPointerDown, true);
      document.removeEventListener('scroll', onScroll, true);
      document.removeEventListener('focusin', onFocusIn, true);
      window.removeEventListener('resize', close);
      window.removeEventListener('blur', close);
      // Back to where the user was, unless they have already gone somewhere else.
      const now = document.activeElement;
      if (before?.isConnected && (now === null || now === document.body || insideMenu(now))) before.focus({ preventScroll: true });
    };
  }, []);

  return <MenuLevel items={items} anchor={anchor} focusFirst={false} closeAll={onClose} label={label} />;
}

export interface ContextMenuBindings {
  onContextMenu(event: MouseEvent): void;
  onPointerDown(event: PointerEvent): void;
  onPointerMove(event: PointerEvent): void;
  onPointerUp(event: PointerEvent): void;
  onPointerCancel(event: PointerEvent): void;
}

export interface ContextMenuControl {
  /** The open menu (or nothing); render it anywhere. */
  menu: ReactNode;
  openAt(point: PagePoint, items: ContextMenuItem[]): void;
  /** Handlers for an element whose right click or long touch opens the items of the moment. */
  bind(items: () => ContextMenuItem[]): ContextMenuBindings;
  close(): void;
}

/** One context menu for a whole list of rows: each row binds its own items. */
export function useContextMenu(label?: string): ContextMenuControl {
  const [open, setOpen] = useState<{ point: PagePoint; items: ContextMenuItem[] } | null>(null);
  const longPress = useLongPress();
  const close = useCallback(() => setOpen(null), []);
  const openAt = useCallback((point: PagePoint, items: ContextMenuItem[]) => setOpen({ point, items }), []);

  const bind = useCallback(
    (items: () => ContextMenuItem[]): ContextMenuBindings => ({
      onContextMenu: (event) => {
        event.preventDefault();
        if (longPress.isEcho()) return;
        openAt({ x: event.clientX, y: event.clientY }, items());
      },
      onPointerDown: (event) => longPress.onPointerDown(event, (point) => openAt(point, items())),
      onPointerMove: (event) => longPress.onPointerMove(event),
      onPointerUp: () => longPress.onPointerUp(),
      onPointerCancel: () => longPress.onPointerCancel(),
    }),
    [longPress, openAt],
  );

  const menu = open ? <ContextMenu x={open.point.x} y={open.point.y} items={open.items} onClose={close} label={label} /> : null;
  return { menu, openAt, bind, close };
}
