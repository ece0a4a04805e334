import { extractErrorMessage } from '../../../core/api/errors';
import type { ExportNotifier } from '../exportEnvironment';

/** A notifier that writes down what the user would be told, as the toasts would show it. */
export function recordingNotifier(): { notify: ExportNotifier; said: string[] } {
  const said: string[] = [];
  return {
    said,
    notify: {
      success: (text) => said.push(`success: ${text}`),
      warn: (text) => said.push(`warn: ${text}`),
      error: (failure, fallback) => said.push(`error: ${extractErrorMessage(failure, fallback)}`),
    },
  };
}
