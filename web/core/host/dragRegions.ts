import { startWindowDrag, toggleWindowMaximized } from './windowControls';
import { isHost } from './platform';

// The window has no system title bar; marked areas of the page stand in for
// it. Mark an area with `{...dragRegionProps}` and exempt a part of it (a
// search field, say) with `{...noDragProps}`.
export const DRAG_REGION_ATTRIBUTE = 'data-rs-drag-region';
export const NO_DRAG_ATTRIBUTE = 'data-rs-no-drag';

export const dragRegionProps = { [DRAG_REGION_ATTRIBUTE]: '' } as const;
export const noDragProps = { [NO_DRAG_ATTRIBUTE]: '' } as const;

// Presses on these must keep doing what they do; a drag would swallow the click.
const INTERACTIVE = [
  'button',
  'a',
  'input',
  'textarea',
  'select',
  'label',
  '[role="button"]',
  '[role="menuitem"]',
  '[role="combobox"]',
  '[role="tab"]',
  '[contenteditable]:not([contenteditable="false"])',
  `[${NO_DRAG_ATTRIBUTE}]`,
].join(',');

const PRIMARY_BUTTON = 0;

export type DragAction = 'drag' | 'toggle-maximize';

/** What a mouse press on the page should do to the window, if anything. */
export function dragActionFor(event: MouseEvent): DragAction | undefined {
  if (event.button !== PRIMARY_BUTTON) return undefined;
  const target = event.target;
  if (!(target instanceof Element)) return undefined;
  if (!target.closest(`[${DRAG_REGION_ATTRIBUTE}]`)) return undefined;
  if (target.closest(INTERACTIVE)) return undefined;
  // Someone is selecting text; a drag would take the gesture away from them.
  const selection = target.ownerDocument.defaultView?.getSelection();
  if (selection && !selection.isCollapsed) return undefined;
  return event.detail === 2 ? 'toggle-maximize' : 'drag';
}

/**
 * Listens for presses on drag regions and moves or maximises the window.
 * Only in the host; in a browser the page cannot move its window.
 */
export function installWindowDragging(target: Document = document): () => void {
  if (!isHost()) return () => undefined;
  const onMouseDown = (event: MouseEvent) => {
    const action = dragActionFor(event);
    if (action === 'toggle-maximize') toggleWindowMaximized().catch(() => undefined);
    else if (action === 'drag') startWindowDrag().catch(() => undefined);
  };
  target.addEventListener('mousedown', onMouseDown);
  return () => target.removeEventListener('mousedown', onMouseDown);
}
