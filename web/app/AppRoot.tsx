import { Suspense, useCallback } from 'react';
import { Outlet, useLocation, useNavigate } from 'react-router';
import { apiClient, type ApiClient } from '../core/api/client';
import type { AuthManager } from '../core/auth/authManager';
import { AuthProvider } from '../core/auth/AuthProvider';
import { FullScreenSpinner } from '../core/ui/Spinner';
import { ApiClientContext } from '../core/api/apiClientContext';
import { ErrorBoundary } from './errors/ErrorBoundary';
import { useGlobalShortcuts } from '../core/shell/useGlobalShortcuts';

export interface AppRootOptions {
  client?: ApiClient;
  authManager?: AuthManager;
}

/**
 * The root route's element. It sits inside the router so that the auth state
 * can navigate through it instead of reloading the page.
 */
export function AppRoot({ client, authManager }: AppRootOptions) {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const replace = useCallback((path: string) => void navigate(path, { replace: true }), [navigate]);
  useGlobalShortcuts();
  return (
    <ApiClientContext.Provider value={client ?? apiClient}>
      <AuthProvider navigate={replace} client={client} manager={authManager}>
        <ErrorBoundary resetKey={pathname}>
          <Suspense fallback={<FullScreenSpinner />}>
            <Outlet />
          </Suspense>
        </ErrorBoundary>
      </AuthProvider>
    </ApiClientContext.Provider>
  );
}
