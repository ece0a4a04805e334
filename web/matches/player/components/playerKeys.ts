/** What a key press asks of the player. */
export type PlayerKeyAction = { kind: 'toggle' } | { kind: 'seekBy'; seconds: number } | { kind: 'exitFullscreen' };

const SKIP_SECONDS = 5;

// Inputs whose keys are text or choices; range and check boxes are not typed into.
const TYPED_INPUTS = new Set(['text', 'search', 'email', 'number', 'password', 'tel', 'url', 'date', 'time', 'datetime-local', 'month', 'week']);

/** A field the user types into or picks from: its keys are its own. */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable || target.closest('[contenteditable=""], [contenteditable="true"]')) return true;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  return target instanceof HTMLInputElement && TYPED_INPUTS.has(target.type);
}

// Widgets that move with arrow keys (menus, tabs, sliders, the floating panel's
// grip) or close with Escape keep those keys; the player's own scrubber does not.
const OWN_KEYS =
  '[role="menu"], [role="tablist"], [role="slider"], [role="listbox"], [data-own-keys], input[type="range"]:not([data-player-scrubber])';

function keepsOwnKeys(target: EventTarget | null): boolean {
  return target instanceof HTMLElement && Boolean(target.closest(OWN_KEYS));
}

// Space on a button or menu item already presses it.
function pressesOnSpace(target: EventTarget | null): boolean {
  return target instanceof HTMLElement && Boolean(target.closest('button, a[href], [role^="menuitem"], [role="button"]'));
}

/** The player's shortcut for this key, or null when the key belongs to something else. */
export function playerKeyAction(event: Pick<KeyboardEvent, 'key' | 'target' | 'ctrlKey' | 'metaKey' | 'altKey'>): PlayerKeyAction | null {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (isTypingTarget(event.target) || keepsOwnKeys(event.target)) return null;
  switch (event.key) {
    case ' ':
      return pressesOnSpace(event.target) ? null : { kind: 'toggle' };
    case 'ArrowLeft':
    case 'j':
    case 'J':
      return { kind: 'seekBy', seconds: -SKIP_SECONDS };
    case 'ArrowRight':
    case 'l':
    case 'L':
      return { kind: 'seekBy', seconds: SKIP_SECONDS };
    case 'Escape':
      return { kind: 'exitFullscreen' };
    default:
      return null;
  }
}
