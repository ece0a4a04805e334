/**
 * Where a context menu and its submenus go, in unzoomed page units (see
 * menuPlacement.ts). A context menu hangs from the pointer rather than from a
 * trigger, so it flips around the pointer instead of around an element.
 */
import type { PageRect, PageSize } from './menuPlacement';

export interface PagePoint {
  x: number;
  y: number;
}

export interface ContextMenuPlacement {
  left: number;
  top: number;
  maxHeight: number;
}

/** A context menu and its submenus keep this far inside the window. */
export const CONTEXT_MENU_MARGIN_PX = 8;

/** Puts `size` at `wanted`, or ends it at `flipped` when it would cross `limit`; never before the margin. */
function along(wanted: number, flipped: number, size: number, limit: number): number {
  const start = wanted + size > limit - CONTEXT_MENU_MARGIN_PX ? flipped - size : wanted;
  return Math.max(CONTEXT_MENU_MARGIN_PX, start);
}

function maxHeightIn(viewport: PageSize): number {
  return Math.max(0, viewport.height - 2 * CONTEXT_MENU_MARGIN_PX);
}

/**
 * The menu's top left corner at the pointer; flipped to end at the pointer
 * on the left or above it when it would leave the window, and kept inside
 * the margin when even that does not fit.
 */
export function placeContextMenu(point: PagePoint, menu: PageSize, viewport: PageSize): ContextMenuPlacement {
  const maxHeight = maxHeightIn(viewport);
  const height = Math.min(menu.height, maxHeight);
  return {
    left: along(point.x, point.x, menu.width, viewport.width),
    top: along(point.y, point.y, height, viewport.height),
    maxHeight,
  };
}

/**
 * A submenu beside the item that opens it: on the right when there is room,
 * else on the left; level with the item, lifted to stay above the bottom.
 */
export function placeSubmenu(item: PageRect, submenu: PageSize, viewport: PageSize): ContextMenuPlacement & { side: 'right' | 'left' } {
  const maxHeight = maxHeightIn(viewport);
  const height = Math.min(submenu.height, maxHeight);
  const roomRight = item.right + submenu.width <= viewport.width - CONTEXT_MENU_MARGIN_PX;
  const roomLeft = item.left - submenu.width >= CONTEXT_MENU_MARGIN_PX;
  const side = roomRight || !roomLeft ? 'right' : 'left';
  const left = side === 'right' ? Math.min(item.right, viewport.width - CONTEXT_MENU_MARGIN_PX - submenu.width) : item.left - submenu.width;
  const top = Math.min(item.top, viewport.height - CONTEXT_MENU_MARGIN_PX - height);
  return { side, left: Math.max(CONTEXT_MENU_MARGIN_PX, left), top: Math.max(CONTEXT_MENU_MARGIN_PX, top), maxHeight };
}
