import { currentPlatform } from '../host/platform';

export type ShortcutAction = 'toggle-search' | 'scale-up' | 'scale-down' | 'scale-reset' | 'open-settings';

export interface ShortcutKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  target: EventTarget | null;
}

// Input types whose text a user edits; typing "-" or "0" there must stay typing.
const TEXT_INPUT_TYPES = new Set(['', 'text', 'search', 'email', 'url', 'tel', 'password', 'number']);

export function isTextEntry(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  if (target instanceof HTMLTextAreaElement) return true;
  if (target instanceof HTMLInputElement) return TEXT_INPUT_TYPES.has((target.getAttribute('type') ?? '').toLowerCase());
  // jsdom does not compute isContentEditable; the attribute says the same.
  const editable = target.closest('[contenteditable]');
  return editable !== null && editable.getAttribute('contenteditable') !== 'false';
}

/** Command on Apple systems, Control elsewhere. */
export function usesCommandKey(): boolean {
  if (currentPlatform() === 'macos') return true;
  const platform = typeof navigator === 'undefined' ? '' : navigator.platform || navigator.userAgent;
  return /Mac|iPhone|iPad/i.test(platform);
}

/** What a key press asks of the shell, if anything. */
export function shortcutFor(event: ShortcutKey, commandKey: boolean = usesCommandKey()): ShortcutAction | null {
  const modifier = commandKey ? event.metaKey && !event.ctrlKey : event.ctrlKey && !event.metaKey;
  if (!modifier || event.altKey) return null;
  const key = event.key.toLowerCase();
  if (key === 'k') return 'toggle-search';
  if (key === ',') return 'open-settings';
  const scale: Record<string, ShortcutAction> = { '=': 'scale-up', '+': 'scale-up', '-': 'scale-down', '0': 'scale-reset' };
  const action = scale[key];
  if (!action) return null;
  return isTextEntry(event.target) ? null : action;
}

/** How the modifier is written in hints. */
export function modifierLabel(): string {
  return usesCommandKey() ? '⌘' : 'Ctrl';
}
