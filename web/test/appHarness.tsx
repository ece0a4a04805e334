// Test support for the whole program: renders the real route table in memory with a
// window width of choice and an optional stored session.
import type { QueryClient } from '@tanstack/react-query';
import { render } from '@testing-library/react';
import { createMemoryRouter } from 'react-router';
import { vi } from 'vitest';
import { App } from '../app/App';
import { createApiClient, type ApiClient } from '../core/api/client';
import { createQueryClient } from '../core/api/queryClient';
import { AuthManager } from '../core/auth/authManager';
import type { User } from '../core/auth/types';
import { createAppRoutes } from '../app/routes/routes';
import { useSearchPalette } from '../core/shell/searchPaletteStore';
import { useSettingsDialog } from '../core/shell/settingsDialogStore';
import { UI_SCALE_DEFAULT, useUiScale } from '../core/shell/uiScaleStore';
import { resetWorkspaceTabs } from '../core/shell/workspaceStore';
import { fakeMediaQueryList } from './mediaQuery';
import { TEST_USER } from './testUser';

export { TEST_USER };

/** The back end's profile answer for TEST_USER, in its wire form. */
export function testProfile(globalExtraPermissions: string[] = []) {
  return {
    id: TEST_USER.id,
    email: TEST_USER.email,
    first_name: TEST_USER.first_name,
    last_name: TEST_USER.last_name,
    username: TEST_USER.username,
    global_role: 'user',
    global_extra_permissions: globalExtraPermissions,
    baseline_permissions: [] as string[],
    created_at: TEST_USER.created_at,
  };
}

/** Answers the breakpoint query as a window of that width would. */
export function setWindowWide(wide: boolean): void {
  vi.spyOn(window, 'matchMedia').mockImplementation((query: string) =>
    fakeMediaQueryList(query, query.includes('min-width: 1024px') ? wide : false),
  );
}

export function storeSession(user: User = TEST_USER): void {
  window.localStorage.setItem('rallyscope_token', 'access');
  window.localStorage.setItem('refresh_token', 'refresh');
  window.localStorage.setItem('user_data', JSON.stringify(user));
}

export function resetShellStores(): void {
  useSearchPalette.setState({ open: false, query: '' });
  resetWorkspaceTabs();
  useUiScale.setState({ uiScale: UI_SCALE_DEFAULT });
  useSettingsDialog.setState({ section: null });
}

export interface AppHarnessOptions {
  path: string;
  /** Where the API client sends requests; an address nobody answers works offline. */
  apiOrigin: string;
  signedIn?: boolean;
  user?: User;
  wide?: boolean;
}

export interface AppHarness {
  router: ReturnType<typeof createMemoryRouter>;
  client: ApiClient;
  queryClient: QueryClient;
  pathname(): string;
}

export function renderApp({ path, apiOrigin, signedIn = false, user, wide = true }: AppHarnessOptions): AppHarness {
  setWindowWide(wide);
  if (signedIn) storeSession(user);
  const client = createApiClient({ baseURL: apiOrigin });
  const authManager = new AuthManager({ client, loadPage: () => undefined });
  const router = createMemoryRouter(createAppRoutes({ client, authManager }), { initialEntries: [path] });
  const queryClient = createQueryClient();
  render(<App router={router} queryClient={queryClient} />);
  return { router, client, queryClient, pathname: () => router.state.location.pathname };
}
