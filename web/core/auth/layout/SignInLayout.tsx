import { Suspense } from 'react';
import { Outlet } from 'react-router';
import { dragRegionProps } from '../../host/dragRegions';
import { isHost } from '../../host/platform';
import { useEdgeColors } from '../../host/useEdgeColors';
import { BrandLockup } from '../../ui/BrandMark';
import { CourtIllustration } from '../components/CourtIllustration';
import { FeatureList } from '../components/FeatureList';
import { Spinner } from '../../ui/Spinner';
import { useForcedTheme } from '../useForcedTheme';
import { useIsWide } from '../../ui/useIsWide';
import './SignInLayout.css';

export const SIGN_IN_TAGLINE = 'Analytics & team management for professional volleyball';
/** The light theme every sign-in screen shows in, whatever the user picked. */
export const SIGN_IN_THEME = 'default';

/** Frame of the four sign-in screens: the brand beside (wide) or above (narrow) the screen. */
export function SignInLayout() {
  const wide = useIsWide();
  useForcedTheme(SIGN_IN_THEME);
  // Brand on top, card below: the window edges continue the brand header and the content.
  useEdgeColors('--brand', '--card');
  // The window has no system title bar; in the host the page itself moves it.
  const host = isHost();
  const dragProps = host ? dragRegionProps : {};

  return (
    <div className="rs-signin" data-layout={wide ? 'wide' : 'narrow'} {...dragProps}>
      {host && <div className="rs-signin__drag-strip" data-testid="signin-drag-strip" {...dragRegionProps} />}
      {wide ? (
        <aside className="rs-signin-brand">
          <BrandLockup tone="onBrand" size={44} />
          <div className="rs-signin-brand__art">
            <CourtIllustration />
          </div>
          <div className="rs-signin-brand__copy">
            <p className="rs-signin-brand__tagline">{SIGN_IN_TAGLINE}</p>
            <FeatureList tone="onBrand" detailed />
          </div>
        </aside>
      ) : (
        <header className="rs-signin-header">
          <BrandLockup tone="onBrand" size={36} />
          <p className="rs-signin-header__tagline">{SIGN_IN_TAGLINE}</p>
        </header>
      )}
      <main className="rs-signin-content">
        <Suspense
          fallback={
            <div className="rs-signin-content__loading">
              <Spinner size={28} tone="brand" />
            </div>
          }
        >
          <Outlet />
        </Suspense>
      </main>
    </div>
  );
}
