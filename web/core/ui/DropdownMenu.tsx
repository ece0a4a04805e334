import clsx from 'clsx';
import { Check } from 'lucide-react';
import { DropdownMenu as Menu } from 'radix-ui';
import { forwardRef, type ComponentPropsWithoutRef, type ReactNode } from 'react';
import './DropdownMenu.css';

// Thin styling over Radix's menu. The menu keeps an 8 px gap to its trigger
// and 8 px to the window edges, and flips above when there is no room below.
export const DropdownMenu = Menu.Root;
export const DropdownMenuTrigger = Menu.Trigger;
export const DropdownMenuGroup = Menu.Group;

export const MENU_GAP_PX = 8;
/** A menu never gets shorter than this, even squeezed against a window edge. */
export const MENU_MIN_HEIGHT_PX = 120;

export const DropdownMenuContent = forwardRef<HTMLDivElement, ComponentPropsWithoutRef<typeof Menu.Content>>(
  function DropdownMenuContent({ className, sideOffset = MENU_GAP_PX, align = 'start', style, ...rest }, ref) {
    return (
      <Menu.Portal>
        <Menu.Content
          ref={ref}
          className={clsx('ui-menu', className)}
          sideOffset={sideOffset}
          align={align}
          collisionPadding={MENU_GAP_PX}
          style={{
            maxHeight: `max(${MENU_MIN_HEIGHT_PX}px, var(--radix-dropdown-menu-content-available-height))`,
            ...style,
          }}
          {...rest}
        />
      </Menu.Portal>
    );
  },
);

export interface DropdownMenuItemProps extends ComponentPropsWithoutRef<typeof Menu.Item> {
  icon?: ReactNode;
  shortcut?: ReactNode;
  tone?: 'default' | 'destructive';
}

export const DropdownMenuItem = forwardRef<HTMLDivElement, DropdownMenuItemProps>(function DropdownMenuItem(
  { className, icon, shortcut, tone = 'default', children, ...rest },
  ref,
) {
  return (
    <Menu.Item ref={ref} className={clsx('ui-menu__item', tone === 'destructive' && 'ui-menu__item--destructive', className)} {...rest}>
      {icon && <span className="ui-menu__icon">{icon}</span>}
      <span className="ui-menu__text">{children}</span>
      {shortcut && <span className="ui-menu__shortcut">{shortcut}</span>}
    </Menu.Item>
  );
});

export const DropdownMenuCheckboxItem = forwardRef<HTMLDivElement, ComponentPropsWithoutRef<typeof Menu.CheckboxItem>>(
  function DropdownMenuCheckboxItem({ className, children, ...rest }, ref) {
    return (
      <Menu.CheckboxItem ref={ref} className={clsx('ui-menu__item', className)} {...rest}>
        <span className="ui-menu__icon">
          <Menu.ItemIndicator>
            <Check size={14} />
          </Menu.ItemIndicator>
        </span>
        <span className="ui-menu__text">{children}</span>
      </Menu.CheckboxItem>
    );
  },
);

export function DropdownMenuLabel({ className, ...rest }: ComponentPropsWithoutRef<typeof Menu.Label>) {
  return <Menu.Label className={clsx('ui-menu__label', className)} {...rest} />;
}

export function DropdownMenuSeparator({ className, ...rest }: ComponentPropsWithoutRef<typeof Menu.Separator>) {
  return <Menu.Separator className={clsx('ui-menu__separator', className)} {...rest} />;
}
