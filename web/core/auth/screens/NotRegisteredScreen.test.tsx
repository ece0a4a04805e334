import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../../test/fakeHost';
import { websiteSettings } from '../../settings/settings';
import { NotRegisteredScreen } from './NotRegisteredScreen';

function renderNotRegistered(state: unknown) {
  const router = createMemoryRouter(
    [
      { path: '/auth/not-registered', element: <NotRegisteredScreen /> },
      { path: '*', element: <p>elsewhere</p> },
    ],
    { initialEntries: [{ pathname: '/auth/not-registered', state }] },
  );
  render(<RouterProvider router={router} />);
  return router;
}

describe('not-registered screen', () => {
  it.each([
    ['no navigation state', undefined],
    ['an empty e-mail', { email: '' }],
    ['a state of another screen', { error: 'access_denied' }],
  ])('opened with %s returns to the sign-in screen', async (_case, state) => {
    const router = renderNotRegistered(state);
    await waitFor(() => expect(router.state.location.pathname).toBe('/auth/login'));
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('says who is not on the platform yet', () => {
    renderNotRegistered({ email: 'nia@club.test' });
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe("You're not registered yet");
    expect(screen.getByText(/isn't on the platform yet/).textContent).toBe(
      "nia@club.test isn't on the platform yet. Request access on the website, then sign in once an admin approves you.",
    );
  });

  it('opens the waitlist in the system browser from the host, then returns to sign-in', async () => {
    const host = installFakeHost('windows');
    host.answer('plugin:opener|open_url', () => null);
    const router = renderNotRegistered({ email: 'nia@club.test' });
    fireEvent.click(screen.getByRole('button', { name: 'Join the waitlist' }));

    expect(router.state.location.pathname).toBe('/auth/login');
    await waitFor(() =>
      expect(host.calls).toEqual([{ command: 'plugin:opener|open_url', args: { url: websiteSettings.waitlistUrl } }]),
    );
  });

  it('opens the waitlist in a new tab in a browser', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    renderNotRegistered({ email: 'nia@club.test' });
    fireEvent.click(screen.getByRole('button', { name: 'Join the waitlist' }));
    expect(open).toHaveBeenCalledWith(websiteSettings.waitlistUrl, '_blank', 'noopener,noreferrer');
  });

  it('goes back to sign-in', () => {
    const router = renderNotRegistered({ email: 'nia@club.test' });
    fireEvent.click(screen.getByRole('button', { name: 'Back to Sign In' }));
    expect(router.state.location.pathname).toBe('/auth/login');
  });
});
