import { PLUGIN_COMMANDS } from './commands';
import { invoke } from './invoke';
import { isHost } from './platform';

export type MessageKind = 'info' | 'warning' | 'error';

/** The native message box in the host; the browser's own alert elsewhere. */
export async function showMessageBox(message: string, options: { title?: string; kind?: MessageKind } = {}): Promise<void> {
  if (isHost()) {
    try {
      await invoke(PLUGIN_COMMANDS.dialogMessage, { message, title: options.title, kind: options.kind });
      return;
    } catch {
      // The message still has to reach the user.
    }
  }
  window.alert(options.title ? `${options.title}\n\n${message}` : message);
}
