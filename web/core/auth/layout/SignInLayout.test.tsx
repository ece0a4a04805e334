import { act, render, screen, waitFor } from '@testing-library/react';
import { lazy } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../../test/fakeHost';
import { SignInLayout } from './SignInLayout';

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

const NeverLoads = lazy(() => new Promise<never>(() => undefined));

function renderLayout(entry = '/auth/login') {
  const router = createMemoryRouter(
    [
      {
        element: <SignInLayout />,
        children: [
          { path: '/auth/login', element: <p>sign-in screen</p> },
          { path: '/auth/slow', element: <NeverLoads /> },
        ],
      },
      { path: '/app/home', element: <p>home</p> },
    ],
    { initialEntries: [entry] },
  );
  render(<RouterProvider router={router} />);
  return router;
}

const root = document.documentElement;
const style = document.createElement('style');

afterEach(() => {
  root.removeAttribute('data-theme');
  style.remove();
});

describe('sign-in layout', () => {
  it.each([
    ['a dark theme', 'ink'],
    ['no theme yet', null],
  ])('shows the default light theme over %s and gives it back on leaving', async (_case, before) => {
    if (before) root.setAttribute('data-theme', before);
    const router = renderLayout();
    expect(root.getAttribute('data-theme')).toBe('default');

    await act(() => router.navigate('/app/home'));
    expect(root.getAttribute('data-theme')).toBe(before);
  });

  it('gives back the theme applied while it was shown', async () => {
    root.setAttribute('data-theme', 'ink');
    const router = renderLayout();
    // The system switched to light meanwhile, say.
    root.setAttribute('data-theme', 'one-light');
    await waitFor(() => expect(root.getAttribute('data-theme')).toBe('default'));

    await act(() => router.navigate('/app/home'));
    expect(root.getAttribute('data-theme')).toBe('one-light');
  });

  it('paints the window edges brand over card while shown', async () => {
    style.textContent = ':root { --brand: 0 100% 50%; --card: 240 100% 50%; }';
    document.head.append(style);
    const host = installFakeHost('windows');
    host.answer('set_screen_edge_bg', () => null);
    const router = renderLayout();
    await waitFor(() =>
      expect(host.calls.at(-1)?.args).toEqual({ topR: 1, topG: 0, topB: 0, botR: 0, botG: 0, botB: 1 }),
    );

    await act(() => router.navigate('/app/home'));
    await waitFor(() =>
      expect(host.calls.at(-1)?.args).toEqual({ topR: 0, topG: 0, topB: 1, botR: 0, botG: 0, botB: 1 }),
    );
  });

  it('lets the window be dragged by its top strip and background in the host', () => {
    installFakeHost('windows');
    const { container } = render(<RouterProvider router={createMemoryRouter([{ path: '/', element: <SignInLayout /> }])} />);
    expect(screen.getByTestId('signin-drag-strip').hasAttribute('data-rs-drag-region')).toBe(true);
    expect(container.querySelector('.rs-signin')!.hasAttribute('data-rs-drag-region')).toBe(true);
  });

  it('marks nothing for dragging in a browser', () => {
    renderLayout();
    expect(screen.queryByTestId('signin-drag-strip')).toBeNull();
    expect(document.querySelector('[data-rs-drag-region]')).toBeNull();
  });

  it('on wide screens puts the brand, its features and the screen side by side', () => {
    widen(true);
    renderLayout();
    const panel = screen.getByRole('complementary');
    expect(panel.textContent).toContain('Rallyscope');
    expect(panel.textContent).toContain('Analytics & team management for professional volleyball');
    expect([...panel.querySelectorAll('.rs-features__title')].map((title) => title.textContent)).toEqual([
      'Frame-Accurate Video Sync',
      'Advanced Skill Metrics',
      'Multi-Role Platform',
    ]);
    expect(screen.getByRole('main').textContent).toBe('sign-in screen');
  });

  it('on narrow screens puts a brand header above the screen', () => {
    widen(false);
    renderLayout();
    expect(screen.queryByRole('complementary')).toBeNull();
    const header = screen.getByRole('banner');
    expect(header.textContent).toBe('RallyscopeAnalytics & team management for professional volleyball');
    expect(header.compareDocumentPosition(screen.getByRole('main'))).toBe(Node.DOCUMENT_POSITION_FOLLOWING);
  });

  it('shows a spinner while a screen loads', () => {
    widen(true);
    renderLayout('/auth/slow');
    expect(screen.getByRole('status', { name: 'Loading' })).toBeTruthy();
  });
});
