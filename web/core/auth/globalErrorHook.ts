import { isAxiosError } from 'axios';
import type { GlobalErrorHook } from '../api/client';
import { DEFAULT_ERROR_FALLBACK, httpStatusOf } from '../api/errors';
import type { User } from './types';

export interface GlobalErrorHookDeps {
  restoreSession(): Promise<User | null>;
  /** The restore found no session: sign out and go to the sign-in screen. */
  onSessionLost(): void;
  showError(error: unknown, fallback: string): void;
}

// Failures that screens report in their own way, or that are expected:
// a match that is gone (the screen shows "not found"), rate limiting, and
// administrative or analytics lists that some users may not read.
function isReportedElsewhere(error: unknown, status: number | undefined): boolean {
  if (status === 429) return true;
  if (!isAxiosError(error)) return false;
  const method = (error.config?.method ?? 'get').toUpperCase();
  const url = error.config?.url ?? '';
  if (method !== 'GET') return false;
  if (status === 404 && url.includes('/matches/')) return true;
  if (status === 403 && url.includes('/admin/team-participations')) return true;
  if (status === 403 && url.includes('/analytics/league-editions/')) return true;
  return false;
}

/**
 * The one place where failed requests reach the user. A 401 never shows a
 * toast: it starts one session restore (the burst of 401s that follows an
 * expired token shares it), and only a failed restore signs the user out.
 */
export function createGlobalErrorHook(deps: GlobalErrorHookDeps): GlobalErrorHook {
  let restoring = false;

  return (error) => {
    if (isAxiosError(error) && error.code === 'ERR_CANCELED') return;
    const status = httpStatusOf(error);
    if (status === 401) {
      if (restoring) return;
      restoring = true;
      deps
        .restoreSession()
        .then((user) => {
          if (!user) deps.onSessionLost();
        })
        .catch(() => undefined)
        .finally(() => {
          restoring = false;
        });
      return;
    }
    if (isReportedElsewhere(error, status)) return;
    // Not `instanceof Error`: an aborted fetch rejects with a DOMException,
    // which is not an Error in every engine.
    if (typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError') return;
    deps.showError(error, DEFAULT_ERROR_FALLBACK);
  };
}
