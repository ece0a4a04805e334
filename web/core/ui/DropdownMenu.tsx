import clsx from 'clsx';
import { Check } from 'lucide-react';
import { Slot } from 'radix-ui';
import {
  createContext,
  forwardRef,
  useCallback,
  useContext,
  useId,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ButtonHTMLAttributes,
  type HTMLAttributes,
  type KeyboardEvent,
  type MouseEvent,
  type PointerEvent,
  type ReactNode,
  type Ref,
  type RefObject,
} from 'react';
import { createPortal } from 'react-dom';
import type { MenuAlign } from './menuPlacement';
import { useMenuDismiss } from './useMenuDismiss';
import { useMenuPlacement } from './useMenuPlacement';
import './DropdownMenu.css';

// A menu of our own rather than a library's: its placement follows the
// house rule (see menuPlacement.ts) in unzoomed page units, so it stays
// attached to its trigger at every UI scale.

type Focus = 'first' | 'last' | 'menu';

interface MenuContextValue {
  open: boolean;
  /** Opens, putting the focus on the first or last item, or on the menu itself. */
  show(focus: Focus): void;
  /** Closes; `returnFocus` puts the focus back on the trigger. */
  hide(returnFocus: boolean): void;
  initialFocus: Focus;
  triggerRef: RefObject<HTMLButtonElement | null>;
  setTrigger(element: HTMLButtonElement | null): void;
  triggerId: string;
  contentId: string;
}

const MenuContext = createContext<MenuContextValue | null>(null);

function useMenu(part: string): MenuContextValue {
  const menu = useContext(MenuContext);
  if (!menu) throw new Error(`${part} must be inside a DropdownMenu`);
  return menu;
}

function assignRef<T>(ref: Ref<T> | undefined, value: T | null): void {
  if (typeof ref === 'function') ref(value);
  else if (ref) ref.current = value;
}

export function DropdownMenu({ children }: { children: ReactNode }) {
  const [open, setOpen] = useState(false);
  const [initialFocus, setInitialFocus] = useState<Focus>('menu');
  const triggerRef = useRef<HTMLButtonElement | null>(null);
  const triggerId = useId();
  const contentId = useId();
  const show = useCallback((focus: Focus) => {
    setInitialFocus(focus);
    setOpen(true);
  }, []);
  const setTrigger = useCallback((element: HTMLButtonElement | null) => {
    triggerRef.current = element;
  }, []);
  const hide = useCallback((returnFocus: boolean) => {
    setOpen(false);
    if (returnFocus) triggerRef.current?.focus({ preventScroll: true });
  }, []);
  const value = useMemo(
    () => ({ open, show, hide, initialFocus, triggerRef, setTrigger, triggerId, contentId }),
    [open, show, hide, initialFocus, setTrigger, triggerId, contentId],
  );
  return <MenuContext.Provider value={value}>{children}</MenuContext.Provider>;
}

export interface DropdownMenuTriggerProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  /** Renders the single child (a styled button, say) as the trigger. */
  asChild?: boolean;
}

export const DropdownMenuTrigger = forwardRef<HTMLButtonElement, DropdownMenuTriggerProps>(function DropdownMenuTrigger(
  { asChild = false, onClick, onKeyDown, type, ...rest },
  ref,
) {
  const menu = useMenu('DropdownMenuTrigger');
  const { setTrigger } = menu;
  const Component = asChild ? Slot.Root : 'button';
  const setRef = useCallback(
    (element: HTMLButtonElement | null) => {
      setTrigger(element);
      assignRef(ref, element);
    },
    [setTrigger, ref],
  );
  return (
    <Component
      ref={setRef}
      type={asChild ? type : (type ?? 'button')}
      {...rest}
      id={menu.triggerId}
      aria-haspopup="menu"
      aria-expanded={menu.open}
      aria-controls={menu.open ? menu.contentId : undefined}
      data-state={menu.open ? 'open' : 'closed'}
      onClick={(event: MouseEvent<HTMLButtonElement>) => {
        onClick?.(event);
        if (event.defaultPrevented) return;
        if (menu.open) menu.hide(false);
        else menu.show('menu');
      }}
      onKeyDown={(event: KeyboardEvent<HTMLButtonElement>) => {
        onKeyDown?.(event);
        if (event.defaultPrevented) return;
        // Handled here, not by the click the key would make, so the focus
        // lands on an item as a keyboard user expects.
        if (event.key === 'Enter' || event.key === ' ' || event.key === 'ArrowDown') {
          event.preventDefault();
          menu.show('first');
        } else if (event.key === 'ArrowUp') {
          event.preventDefault();
          menu.show('last');
        }
      }}
    />
  );
});

const ITEM_SELECTOR = '[role^="menuitem"]:not([data-disabled])';

function itemsOf(content: HTMLElement): HTMLElement[] {
  return Array.from(content.querySelectorAll<HTMLElement>(ITEM_SELECTOR));
}

function moveFocus(content: HTMLElement, key: string): boolean {
  const items = itemsOf(content);
  if (items.length === 0) return false;
  const current = items.indexOf(document.activeElement as HTMLElement);
  const target =
    key === 'Home'
      ? 0
      : key === 'End'
        ? items.length - 1
        : key === 'ArrowDown'
          ? Math.min(current + 1, items.length - 1)
          : current < 0
            ? items.length - 1
            : Math.max(current - 1, 0);
  items[target]?.focus({ preventScroll: true });
  return true;
}

export interface DropdownMenuContentProps extends HTMLAttributes<HTMLDivElement> {
  /** Which trigger edge the menu lines up with: its left (`start`) or its right (`end`). */
  align?: MenuAlign;
}

export const DropdownMenuContent = forwardRef<HTMLDivElement, DropdownMenuContentProps>(function DropdownMenuContent(
  { align = 'start', className, style, onKeyDown, children, ...rest },
  ref,
) {
  const menu = useMenu('DropdownMenuContent');
  const contentRef = useRef<HTMLDivElement | null>(null);
  const setRef = useCallback(
    (element: HTMLDivElement | null) => {
      contentRef.current = element;
      assignRef(ref, element);
    },
    [ref],
  );
  const placement = useMenuPlacement(menu.open, align, menu.triggerRef, contentRef);
  useMenuDismiss(menu.open, menu.triggerRef, contentRef, menu.hide);

  // Once placed, the focus moves in: onto an item when opened from the keyboard.
  const placed = placement !== null;
  useLayoutEffect(() => {
    const content = contentRef.current;
    if (!placed || !content) return;
    const items = itemsOf(content);
    const target = menu.initialFocus === 'first' ? items[0] : menu.initialFocus === 'last' ? items.at(-1) : undefined;
    (target ?? content).focus({ preventScroll: true });
  }, [placed, menu.initialFocus]);

  if (!menu.open) return null;

  return createPortal(
    <div
      ref={setRef}
      {...rest}
      id={menu.contentId}
      role="menu"
      aria-orientation="vertical"
      aria-labelledby={menu.triggerId}
      tabIndex={-1}
      className={clsx('ui-menu', className)}
      data-state="open"
      data-side={placement?.side}
      data-align={align}
      style={{
        ...style,
        position: 'fixed',
        top: placement?.top ?? 0,
        left: placement?.left ?? 0,
        maxHeight: placement?.maxHeight,
        // Measured and placed before the first paint; hidden until then.
        visibility: placement ? undefined : 'hidden',
      }}
      onKeyDown={(event) => {
        onKeyDown?.(event);
        if (event.defaultPrevented) return;
        // Tab leaves the menu for the trigger, as a native menu does.
        if (event.key === 'Escape' || event.key === 'Tab') {
          event.preventDefault();
          menu.hide(true);
        } else if (['ArrowDown', 'ArrowUp', 'Home', 'End'].includes(event.key)) {
          if (moveFocus(event.currentTarget, event.key)) event.preventDefault();
        }
      }}
    >
      {children}
    </div>,
    document.body,
  );
});

/** Runs `onSelect`; unless it called `preventDefault`, the menu closes and the focus returns to the trigger. */
function useSelect(disabled: boolean | undefined, onSelect: ((event: Event) => void) | undefined, afterSelect?: () => void) {
  const menu = useMenu('A menu item');
  return () => {
    if (disabled) return;
    const event = new Event('menuselect', { cancelable: true });
    onSelect?.(event);
    afterSelect?.();
    if (!event.defaultPrevented) menu.hide(true);
  };
}

interface ItemBehaviour {
  select(): void;
  disabled: boolean | undefined;
  onPointerMove?: HTMLAttributes<HTMLDivElement>['onPointerMove'];
  onPointerLeave?: HTMLAttributes<HTMLDivElement>['onPointerLeave'];
  onKeyDown?: HTMLAttributes<HTMLDivElement>['onKeyDown'];
  onClick?: HTMLAttributes<HTMLDivElement>['onClick'];
}

/** What every kind of item does: the pointer highlights it, a click or Enter or Space selects it. */
function itemProps({ select, disabled, onPointerMove, onPointerLeave, onKeyDown, onClick }: ItemBehaviour) {
  return {
    tabIndex: -1,
    'aria-disabled': disabled ? true : undefined,
    'data-disabled': disabled ? '' : undefined,
    onPointerMove: (event: PointerEvent<HTMLDivElement>) => {
      onPointerMove?.(event);
      if (!disabled && document.activeElement !== event.currentTarget) event.currentTarget.focus({ preventScroll: true });
    },
    onPointerLeave: (event: PointerEvent<HTMLDivElement>) => {
      onPointerLeave?.(event);
      if (document.activeElement === event.currentTarget) {
        event.currentTarget.closest<HTMLElement>('[role="menu"]')?.focus({ preventScroll: true });
      }
    },
    onClick: (event: MouseEvent<HTMLDivElement>) => {
      onClick?.(event);
      if (!event.defaultPrevented) select();
    },
    onKeyDown: (event: KeyboardEvent<HTMLDivElement>) => {
      onKeyDown?.(event);
      if (event.defaultPrevented) return;
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        select();
      }
    },
  };
}

type ItemAttributes = Omit<HTMLAttributes<HTMLDivElement>, 'onSelect'>;

export interface DropdownMenuItemProps extends ItemAttributes {
  icon?: ReactNode;
  shortcut?: ReactNode;
  tone?: 'default' | 'destructive';
  disabled?: boolean;
  /** Called on selection; `event.preventDefault()` keeps the menu open. */
  onSelect?(event: Event): void;
}

export const DropdownMenuItem = forwardRef<HTMLDivElement, DropdownMenuItemProps>(function DropdownMenuItem(
  { className, icon, shortcut, tone = 'default', disabled, onSelect, onPointerMove, onPointerLeave, onKeyDown, onClick, children, ...rest },
  ref,
) {
  const select = useSelect(disabled, onSelect);
  return (
    <div
      ref={ref}
      role="menuitem"
      className={clsx('ui-menu__item', tone === 'destructive' && 'ui-menu__item--destructive', className)}
      {...rest}
      {...itemProps({ select, disabled, onPointerMove, onPointerLeave, onKeyDown, onClick })}
    >
      {icon && <span className="ui-menu__icon">{icon}</span>}
      <span className="ui-menu__text">{children}</span>
      {shortcut && <span className="ui-menu__shortcut">{shortcut}</span>}
    </div>
  );
});

export interface DropdownMenuCheckboxItemProps extends ItemAttributes {
  checked: boolean;
  onCheckedChange?(checked: boolean): void;
  disabled?: boolean;
  onSelect?(event: Event): void;
}

export const DropdownMenuCheckboxItem = forwardRef<HTMLDivElement, DropdownMenuCheckboxItemProps>(
  function DropdownMenuCheckboxItem(
    { className, checked, onCheckedChange, disabled, onSelect, onPointerMove, onPointerLeave, onKeyDown, onClick, children, ...rest },
    ref,
  ) {
    const select = useSelect(disabled, onSelect, () => onCheckedChange?.(!checked));
    return (
      <div
        ref={ref}
        role="menuitemcheckbox"
        aria-checked={checked}
        data-state={checked ? 'checked' : 'unchecked'}
        className={clsx('ui-menu__item', className)}
        {...rest}
        {...itemProps({ select, disabled, onPointerMove, onPointerLeave, onKeyDown, onClick })}
      >
        <span className="ui-menu__icon">{checked && <Check size={14} />}</span>
        <span className="ui-menu__text">{children}</span>
      </div>
    );
  },
);

export function DropdownMenuGroup(props: HTMLAttributes<HTMLDivElement>) {
  return <div role="group" {...props} />;
}

export function DropdownMenuLabel({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={clsx('ui-menu__label', className)} {...rest} />;
}

export function DropdownMenuSeparator({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div role="separator" aria-orientation="horizontal" className={clsx('ui-menu__separator', className)} {...rest} />;
}
