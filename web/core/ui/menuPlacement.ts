/**
 * Where a dropdown menu goes, in unzoomed page units: the units of the page's
 * own CSS pixels before the UI scale's zoom, which are also the units of the
 * menu's `top`, `left` and `max-height`.
 */

export interface PageRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface PageSize {
  width: number;
  height: number;
}

export type MenuAlign = 'start' | 'end';

export interface MenuPlacement {
  side: 'below' | 'above';
  top: number;
  left: number;
  maxHeight: number;
}

/** Between the trigger and the menu. */
export const MENU_GAP_PX = 8;
/** A menu keeps this far inside the window's left and right edges. */
export const MENU_EDGE_PX = 8;
/** A menu never gets shorter than this, even squeezed against a window edge. */
export const MENU_MIN_HEIGHT_PX = 120;
/** With less room than this below the trigger, the menu opens above it. */
export const MENU_FLIP_ROOM_PX = 200;
/** Kept free at the window's bottom (status bar, bottom navigation) below a menu that opens downwards. */
export const MENU_BOTTOM_RESERVE_PX = 64;

/**
 * Below the trigger with a gap, or above it when less than 200 px remain
 * below; as tall as the room on that side allows but at least 120 px; aligned
 * with the trigger's left edge (right edge for `end`) and kept inside the
 * window. `menu` is the menu's natural size, before any height limit.
 */
export function placeMenu(trigger: PageRect, menu: PageSize, viewport: PageSize, align: MenuAlign): MenuPlacement {
  const side = viewport.height - trigger.bottom < MENU_FLIP_ROOM_PX ? 'above' : 'below';
  const room =
    side === 'below'
      ? viewport.height - trigger.bottom - MENU_GAP_PX - MENU_BOTTOM_RESERVE_PX
      : trigger.top - MENU_GAP_PX;
  const maxHeight = Math.max(room, MENU_MIN_HEIGHT_PX);
  const height = Math.min(menu.height, maxHeight);
  const top = side === 'below' ? trigger.bottom + MENU_GAP_PX : trigger.top - MENU_GAP_PX - height;
  const wanted = align === 'end' ? trigger.right - menu.width : trigger.left;
  // The left edge wins when the menu is wider than the window.
  const left = Math.max(MENU_EDGE_PX, Math.min(wanted, viewport.width - MENU_EDGE_PX - menu.width));
  return { side, top, left, maxHeight };
}
