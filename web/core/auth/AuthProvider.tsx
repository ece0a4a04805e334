import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { apiClient, type ApiClient } from '../api/client';
import { resetWorkspaceTabs } from '../shell/workspaceStore';
import { toast } from '../toast/toast';
import { AuthContext, AuthManagerContext } from './authContext';
import { authManager as pageAuthManager, type AuthManager } from './authManager';
import { createGlobalErrorHook } from './globalErrorHook';
import { initialAuthState, SIGNED_OUT } from './initialAuthState';
import { createSignInFlows, type SignInFlows } from './signInFlows';
import type { AppNavigate, AuthContextValue, AuthState, User } from './types';
import { LOGIN_PATH } from '../routing/paths';

export interface AuthProviderProps {
  children: ReactNode;
  /** The router's replace-navigation; without one, navigation loads the page. */
  navigate?: AppNavigate;
  manager?: AuthManager;
  client?: ApiClient;
  showError?: (error: unknown, fallback: string) => void;
  /** How sign-ins start; by default through the browser or the desktop host, whichever the page runs in. */
  signInFlows?: SignInFlows;
}

/** Owns the reactive auth state that the shell and its guards render from. */
export function AuthProvider({
  children,
  navigate,
  manager = pageAuthManager,
  client = apiClient,
  showError = toast.error,
  signInFlows,
}: AuthProviderProps) {
  const queryClient = useQueryClient();
  const [state, setState] = useState<AuthState>(() => initialAuthState(manager));
  // The last user who was signed in, kept across a sign-out: whoever signs in
  // next under a different id must not see that user's cached data.
  const lastUserId = useRef<string | null>(state.user?.id ?? null);

  const apply = useCallback(
    (next: AuthState) => {
      if (next.user) {
        if (lastUserId.current !== null && lastUserId.current !== next.user.id) {
          queryClient.clear();
          resetWorkspaceTabs();
        }
        lastUserId.current = next.user.id;
      } else {
        // The open tabs name that user's matches; the pane sizes belong to the window and stay.
        resetWorkspaceTabs();
      }
      setState(next);
    },
    [queryClient],
  );
  const signIn = useCallback(
    (user: User) => apply({ user, isAuthenticated: true, isLoading: false }),
    [apply],
  );
  const signOut = useCallback(() => apply(SIGNED_OUT), [apply]);

  // Once per page: re-validate the stored session, also when it already
  // looks signed in, so the cached user record is refreshed.
  const restoreStarted = useRef(false);
  useEffect(() => {
    if (restoreStarted.current) return;
    restoreStarted.current = true;
    // Without a stored session the first state is already the signed-out one.
    if (!manager.hasStoredSession()) return;
    manager.restoreSession().then(
      (user) => (user ? signIn(user) : signOut()),
      () => signOut(),
    );
  }, [manager, signIn, signOut]);

  useEffect(() => {
    const hook = createGlobalErrorHook({
      restoreSession: () => manager.restoreSession(),
      onSessionLost: () => {
        signOut();
        manager.navigate(LOGIN_PATH);
      },
      showError,
    });
    return client.registerGlobalErrorHook(hook);
  }, [client, manager, showError, signOut]);

  useEffect(() => {
    manager.registerAppNavigate(navigate ?? null);
    return () => manager.registerAppNavigate(null);
  }, [manager, navigate]);

  const refreshAuthState = useCallback(
    async (user?: User): Promise<User | null> => {
      if (user) {
        signIn(user);
        return user;
      }
      setState((current) => ({ ...current, isLoading: true }));
      if (manager.getStoredToken() || manager.getStoredRefreshToken()) {
        const restored = await manager.restoreSession().catch(() => null);
        if (restored) {
          signIn(restored);
          return restored;
        }
      }
      signOut();
      return null;
    },
    [manager, signIn, signOut],
  );

  const logout = useCallback(async () => {
    await manager.logout();
    queryClient.clear();
    signOut();
    manager.navigate(LOGIN_PATH);
  }, [manager, queryClient, signOut]);

  // Desktop flows go to the callback screen through `manager.navigate`, which
  // uses the router registered above when there is one.
  const flows = useMemo(
    () => signInFlows ?? createSignInFlows({ navigate: (path) => manager.navigate(path) }),
    [signInFlows, manager],
  );

  const value = useMemo<AuthContextValue>(
    () => ({
      ...state,
      refreshAuthState,
      logout,
      initiateGoogleLogin: flows.google,
      initiateAppleLogin: flows.apple,
    }),
    [state, refreshAuthState, logout, flows],
  );

  return (
    <AuthManagerContext.Provider value={manager}>
      <AuthContext.Provider value={value}>{children}</AuthContext.Provider>
    </AuthManagerContext.Provider>
  );
}
