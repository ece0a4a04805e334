import { Suspense, useCallback } from 'react';
import { Outlet, useLocation, useNavigate } from 'react-router';
import { apiClient, type ApiClient } from '../api/client';
import type { AuthManager } from '../auth/authManager';
import { AuthProvider } from '../auth/AuthProvider';
import { FullScreenSpinner } from '../ui/Spinner';
import { ApiClientContext } from './apiClientContext';
import { ErrorBoundary } from './ErrorBoundary';
import { useGlobalShortcuts } from './useGlobalShortcuts';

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
