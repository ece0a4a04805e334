import type { AuthManager } from './authManager';
import type { AuthState } from './types';

export const SIGNED_OUT: AuthState = { user: null, isAuthenticated: false, isLoading: false };

/**
 * Computed from storage before the first render, so a returning user sees the
 * signed-in screens at once instead of a flash of the sign-in screen.
 */
export function initialAuthState(manager: AuthManager): AuthState {
  if (!manager.hasStoredSession()) return SIGNED_OUT;
  const user = manager.getStoredUser();
  if (user && manager.getStoredToken()) return { user, isAuthenticated: true, isLoading: false };
  return { user, isAuthenticated: user !== null, isLoading: true };
}
