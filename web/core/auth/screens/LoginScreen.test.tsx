import { QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { unusedLoopbackOrigin } from '../../../test/loopbackServer';
import { createApiClient } from '../../api/client';
import { createQueryClient } from '../../api/queryClient';
import { websiteSettings } from '../../settings/settings';
import { AuthManager } from '../authManager';
import { AuthProvider } from '../AuthProvider';
import { loginNotice } from '../loginNotice';
import { LoginScreen } from './LoginScreen';

function widen(wide: boolean) {
  vi.spyOn(window, 'matchMedia').mockImplementation(
    (query: string) =>
      ({
        matches: wide && query === '(min-width: 1024px)',
        media: query,
        addEventListener: () => undefined,
        removeEventListener: () => undefined,
      }) as unknown as MediaQueryList,
  );
}

async function renderLogin(state?: unknown) {
  const client = createApiClient({ baseURL: await unusedLoopbackOrigin() });
  const flows = { google: vi.fn(() => Promise.resolve()), apple: vi.fn(() => Promise.resolve()) };
  const router = createMemoryRouter([{ path: '/auth/login', element: <LoginScreen /> }], {
    initialEntries: [{ pathname: '/auth/login', state }],
  });
  render(
    <QueryClientProvider client={createQueryClient()}>
      <AuthProvider client={client} manager={new AuthManager({ client })} signInFlows={flows}>
        <RouterProvider router={router} />
      </AuthProvider>
    </QueryClientProvider>,
  );
  return { flows, router };
}

describe('notices', () => {
  it.each([
    ['login_canceled', 'Sign-in was canceled. Choose a provider to try again.'],
    ['login_failed', 'Sign-in could not be completed. Check your connection and try again.'],
    ['access_denied', 'Sign-in was declined by the provider. You can try again.'],
    ['Signed in, but your profile could not be loaded.', 'Signed in, but your profile could not be loaded.'],
    ['server_error', 'server_error'],
    ['', null],
    ['   ', null],
    [undefined, null],
    ['toString', 'toString'],
  ])('code %j reads %j', (code, text) => {
    expect(loginNotice(code)).toBe(text);
  });

  it('is announced above the buttons and goes away when a provider is chosen', async () => {
    const { flows } = await renderLogin({ error: 'access_denied' });
    const alert = screen.getByRole('alert');
    expect(alert.textContent).toBe('Sign-in was declined by the provider. You can try again.');
    expect(alert.compareDocumentPosition(screen.getByRole('button', { name: 'Continue with Google' }))).toBe(
      Node.DOCUMENT_POSITION_FOLLOWING,
    );

    fireEvent.click(screen.getByRole('button', { name: 'Continue with Google' }));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(flows.google).toHaveBeenCalledTimes(1);
    expect(flows.apple).not.toHaveBeenCalled();
  });

  it('is absent without a code', async () => {
    await renderLogin();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('sign-in screen', () => {
  it('starts Apple sign-in from its button', async () => {
    const { flows } = await renderLogin({ error: 'login_canceled' });
    fireEvent.click(screen.getByRole('button', { name: 'Continue with Apple' }));
    expect(flows.apple).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('offers no Apple sign-in on Android', async () => {
    vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue('Mozilla/5.0 (Linux; Android 14; Pixel 8)');
    await renderLogin();
    expect(screen.getByRole('button', { name: 'Continue with Google' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Continue with Apple' })).toBeNull();
  });

  it('links to the terms and the privacy policy in a new tab', async () => {
    await renderLogin();
    const consent = screen.getByText(/By continuing, you agree to our/);
    expect(consent.textContent).toBe('By continuing, you agree to our Terms of Service and Privacy Policy.');
    for (const [name, href] of [
      ['Terms of Service', websiteSettings.termsUrl],
      ['Privacy Policy', websiteSettings.privacyUrl],
    ]) {
      const link = screen.getByRole('link', { name });
      expect(link.getAttribute('href')).toBe(href);
      expect(link.getAttribute('target')).toBe('_blank');
    }
  });

  it('on narrow screens tells what the platform offers', async () => {
    widen(false);
    await renderLogin();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Sign in to Rallyscope');
    expect(screen.getByText('Manage your team and track performance.')).toBeTruthy();
    const features = screen.getByRole('region', { name: 'Platform Features' });
    expect([...features.querySelectorAll('li')].map((item) => item.textContent)).toEqual([
      'Frame-Accurate Video Sync',
      'Advanced Skill Metrics',
      'Multi-Role Platform',
    ]);
    expect(screen.getByText(`© ${new Date().getFullYear()} Rallyscope`)).toBeTruthy();
  });

  it('on wide screens leaves the features to the brand panel', async () => {
    widen(true);
    await renderLogin();
    expect(
      screen.getByText('The all-in-one platform for professional volleyball teams to track, analyze, and win.'),
    ).toBeTruthy();
    expect(screen.queryByText('Manage your team and track performance.')).toBeNull();
    expect(screen.queryByText('Platform Features')).toBeNull();
  });
});
