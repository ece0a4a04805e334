import { act, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { beforeEach, describe, expect, it } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { TooltipProvider } from '../ui/Tooltip';
import { isBottomNavItemActive, type BottomNavId } from './bottomNav';
import { StatusBarSlot, TitleBarSlot } from './slots';
import { StatusBar } from './StatusBar';
import { resetShellStores } from '../../test/appHarness';
import { BROWSER_INSET, TitleBar, titleBarInset, WINDOW_BUTTONS_INSET } from './TitleBar';
import { applyUiScale, followUiScale, normalizeUiScale, useUiScale } from './uiScaleStore';
import { useWorkspace } from './workspaceStore';
import { APP_VERSION } from '../settings/settings';

beforeEach(() => resetShellStores());

describe('bottom navigation', () => {
  it.each<[BottomNavId, string, boolean]>([
    ['home', '/app/home', true],
    ['home', '/app/home/s/4', true],
    ['home', '/app/matches/7', true],
    ['home', '/app', true],
    ['home', '/app/profile', false],
    ['home', '/app/notifications', false],
    ['notifications', '/app/notifications', true],
    ['notifications', '/app/home', false],
    ['profile', '/app/profile', true],
    ['profile', '/app/profile/my-teams', true],
    ['profile', '/app', false],
  ])('%s is active on %s: %s', (id, path, active) => {
    expect(isBottomNavItemActive(id, path)).toBe(active);
  });
});

describe('UI scale', () => {
  it.each([
    [134, 130],
    [76, 80],
    [104, 100],
    [105, 110],
    [120, 120],
    [Number.NaN, 100],
  ])('asking for %d gives %d', (asked, stored) => {
    expect(normalizeUiScale(asked)).toBe(stored);
  });

  it('zooms the page root and tells the layouts the factor', () => {
    const stop = followUiScale();
    try {
      act(() => useUiScale.getState().setUiScale(120));
      const root = document.documentElement;
      // jsdom's style object drops `zoom`, so only the factor can be read back here.
      expect(root.style.getPropertyValue('--ui-scale')).toBe('1.2');
      expect(document.body.style.transform).toBe('');
    } finally {
      stop();
      applyUiScale(100);
    }
  });

  it('scales the body instead on phones, whose web views ignore zoom', () => {
    installFakeHost('android');
    try {
      applyUiScale(80);
      expect(document.documentElement.style.getPropertyValue('zoom')).toBe('');
      expect(document.body.style.transform).toBe('scale(0.8)');
      expect(document.body.style.width).toBe('125%');
      expect(document.documentElement.style.getPropertyValue('--ui-scale')).toBe('0.8');
    } finally {
      delete window.__RS_HOST__;
      applyUiScale(100);
    }
  });
});

function renderInRouter(element: React.ReactNode) {
  const router = createMemoryRouter([{ path: '*', element: <TooltipProvider>{element}</TooltipProvider> }]);
  return render(<RouterProvider router={router} />);
}

describe('title bar', () => {
  it('leaves room for the window buttons in the desktop host, an ordinary inset in a browser', () => {
    expect(titleBarInset(true)).toBe(WINDOW_BUTTONS_INSET);
    expect(WINDOW_BUTTONS_INSET).toBe('calc(80px / var(--ui-scale, 1))');
    expect(titleBarInset(false)).toBe(BROWSER_INSET);
    expect(BROWSER_INSET).toBe('16px');
  });

  it('is a drag region with the host inset inside the desktop host', () => {
    installFakeHost('windows');
    const { container } = renderInRouter(<TitleBar />);
    const bar = container.querySelector('header')!;
    expect(bar.hasAttribute('data-rs-drag-region')).toBe(true);
    expect(bar.style.paddingLeft).toBe('calc(80px / var(--ui-scale, 1))');
  });

  it('shows what screens put into its slots, and the fallback otherwise', () => {
    function Screen({ withSlot }: { withSlot: boolean }) {
      return (
        <>
          <TitleBar centerFallback={<span>fallback search</span>} />
          {withSlot && (
            <TitleBarSlot side="center">
              <span>screen search</span>
            </TitleBarSlot>
          )}
        </>
      );
    }
    const router = createMemoryRouter([{ path: '*', element: <Screen withSlot /> }]);
    const { rerender } = render(<RouterProvider router={router} />);
    expect(screen.getByText('screen search').closest('[data-slot="title-center"]')).not.toBeNull();
    expect(screen.queryByText('fallback search')).toBeNull();
    const without = createMemoryRouter([{ path: '*', element: <Screen withSlot={false} /> }]);
    rerender(<RouterProvider router={without} />);
    expect(screen.queryByText('screen search')).toBeNull();
    expect(screen.getByText('fallback search')).toBeTruthy();
  });

  it('content for a slot that is not mounted is not shown', () => {
    renderInRouter(
      <StatusBarSlot side="left">
        <span>upload indicator</span>
      </StatusBarSlot>,
    );
    expect(screen.queryByText('upload indicator')).toBeNull();
  });
});

describe('status bar', () => {
  it('shows the scale, the version and the slots', () => {
    renderInRouter(
      <>
        <StatusBar />
        <StatusBarSlot side="right">
          <span>right content</span>
        </StatusBarSlot>
      </>,
    );
    expect(screen.getByText(`v${APP_VERSION}`)).toBeTruthy();
    expect(screen.getByText('right content').closest('[data-slot="status-right"]')).not.toBeNull();
    expect(screen.getByRole('button', { name: 'App size 100%' }).textContent).toBe('100%');
  });

  it('changes the scale from its menu, and resets it', () => {
    renderInRouter(<StatusBar />);
    fireEvent.keyDown(screen.getByRole('button', { name: 'App size 100%' }), { key: 'Enter' });
    expect(screen.getByText('App size', { selector: '.ui-menu__label' })).toBeTruthy();
    const reset = () => screen.getByRole('menuitem', { name: 'Reset to 100%' });
    expect(reset().getAttribute('aria-disabled')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'Increase' }));
    expect(useUiScale.getState().uiScale).toBe(110);
    // The open menu hides the rest of the page from assistive technology.
    expect(screen.getByRole('button', { name: 'App size 110%', hidden: true })).toBeTruthy();
    expect(reset().hasAttribute('aria-disabled')).toBe(false);
    fireEvent.click(reset());
    expect(useUiScale.getState().uiScale).toBe(100);
  });
});

describe('workspace tabs', () => {
  it('are opened once per type; a second opening replaces the first in place', () => {
    const { openTab } = useWorkspace.getState();
    openTab({ type: 'my-teams' });
    openTab({ type: 'admin', initialView: 'admin-users', initialEditionId: null, initialLeagueId: null, initialTeamId: null, initialUserId: null, initialMatchId: null, initialTab: null });
    openTab({ type: 'admin', initialView: 'admin-teams', initialEditionId: null, initialLeagueId: null, initialTeamId: null, initialUserId: null, initialMatchId: null, initialTab: null });
    const { tabs, activeIndex } = useWorkspace.getState();
    expect(tabs.map((tab) => tab.type)).toEqual(['analytics', 'my-teams', 'admin']);
    expect(tabs[2]).toMatchObject({ initialView: 'admin-teams' });
    expect(tabs[activeIndex]?.type).toBe('admin');
  });
});
