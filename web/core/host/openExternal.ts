import { PLUGIN_COMMANDS } from './commands';
import { invoke } from './invoke';
import { isHost } from './platform';

/**
 * Opens a link outside the program: the system browser in the host (the web
 * view would otherwise navigate away from the UI), a new tab in a browser.
 */
export async function openExternalLink(url: string): Promise<void> {
  if (isHost()) {
    try {
      await invoke(PLUGIN_COMMANDS.openerOpenUrl, { url });
      return;
    } catch {
      // Fall through to the page's own way of opening it.
    }
  }
  window.open(url, '_blank', 'noopener,noreferrer');
}
