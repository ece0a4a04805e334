import { PLUGIN_COMMANDS } from './commands';
import { invoke, tryInvoke } from './invoke';

export function showWindow(): Promise<void> {
  return invoke<void>(PLUGIN_COMMANDS.windowShow);
}

export function startWindowDrag(): Promise<void> {
  return invoke<void>(PLUGIN_COMMANDS.windowStartDragging);
}

export function toggleWindowMaximized(): Promise<void> {
  return invoke<void>(PLUGIN_COMMANDS.windowToggleMaximize);
}

/** The display's scale factor, or undefined outside the host. */
export async function windowScaleFactor(): Promise<number | undefined> {
  const factor = await tryInvoke<unknown>(PLUGIN_COMMANDS.windowScaleFactor);
  return typeof factor === 'number' && factor > 0 ? factor : undefined;
}
