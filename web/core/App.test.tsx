import { QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { installFakeHost } from '../test/fakeHost';
import { unusedLoopbackOrigin } from '../test/loopbackServer';
import { App } from './App';
import { createApiClient } from './api/client';
import { createQueryClient } from './api/queryClient';
import { AuthManager } from './auth/authManager';
import { AuthProvider } from './auth/AuthProvider';

async function renderApp() {
  const client = createApiClient({ baseURL: await unusedLoopbackOrigin() });
  render(
    <QueryClientProvider client={createQueryClient()}>
      <AuthProvider client={client} manager={new AuthManager({ client })}>
        <App />
      </AuthProvider>
    </QueryClientProvider>,
  );
}

describe('placeholder screen', () => {
  it('says who is signed in and where the page runs', async () => {
    installFakeHost('linux');
    window.localStorage.setItem('rallyscope_token', 'a');
    window.localStorage.setItem('user_data', JSON.stringify({ id: 'u1', email: 'ana@club.test' }));
    await renderApp();
    expect(screen.getByTestId('platform').textContent).toBe('Running on linux');
    // Offline: the cached user stays signed in.
    await waitFor(() => expect(screen.getByTestId('session').textContent).toBe('Signed in as ana@club.test'));
  });

  it('says so when nobody is signed in', async () => {
    await renderApp();
    expect(screen.getByTestId('platform').textContent).toBe('Running on web');
    expect(screen.getByTestId('session').textContent).toBe('Signed out');
    expect(screen.getByTestId('route').textContent).toBe(window.location.pathname);
  });
});
