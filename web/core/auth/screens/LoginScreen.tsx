import { CircleAlert } from 'lucide-react';
import { useState } from 'react';
import { useLocation } from 'react-router';
import { websiteSettings } from '../../settings/settings';
import { BrandMark, PRODUCT_NAME } from '../../ui/BrandMark';
import { FeatureList } from '../components/FeatureList';
import { ProviderButton } from '../components/ProviderButton';
import { loginNotice } from '../loginNotice';
import type { LoginNavigationState } from '../types';
import { useAuth } from '../useAuth';
import { useIsWide } from '../../ui/useIsWide';
import './LoginScreen.css';

// Apple sign-in has no flow on Android devices.
function offersApple(): boolean {
  return !navigator.userAgent.toLowerCase().includes('android');
}

export function LoginScreen() {
  const location = useLocation();
  const { initiateGoogleLogin, initiateAppleLogin } = useAuth();
  const wide = useIsWide();
  // A notice belongs to the visit that brought it; pressing a provider
  // dismisses it for this visit only, so a later visit shows its own.
  const [dismissedFor, setDismissedFor] = useState<string | null>(null);
  const code = (location.state as LoginNavigationState | null)?.error;
  const notice = dismissedFor === location.key ? null : loginNotice(code);

  const start = (begin: () => Promise<void>) => {
    setDismissedFor(location.key);
    void begin();
  };

  return (
    <div className="rs-auth-screen rs-login">
      {wide && <BrandMark className="rs-login__logo" size={48} />}
      <h1 className="rs-auth-title">Sign in to Rallyscope</h1>
      <p className="rs-auth-lede">
        {wide
          ? 'The all-in-one platform for professional volleyball teams to track, analyze, and win.'
          : 'Manage your team and track performance.'}
      </p>

      {notice && (
        <div role="alert" className="rs-notice">
          <CircleAlert className="rs-notice__icon" size={18} aria-hidden="true" />
          <span>{notice}</span>
        </div>
      )}

      <div className="rs-providers">
        <ProviderButton provider="google" onClick={() => start(initiateGoogleLogin)}>
          Continue with Google
        </ProviderButton>
        {offersApple() && (
          <ProviderButton provider="apple" onClick={() => start(initiateAppleLogin)}>
            Continue with Apple
          </ProviderButton>
        )}
      </div>

      <p className="rs-consent">
        By continuing, you agree to our{' '}
        <a href={websiteSettings.termsUrl} target="_blank" rel="noopener noreferrer">
          Terms of Service
        </a>{' '}
        and{' '}
        <a href={websiteSettings.privacyUrl} target="_blank" rel="noopener noreferrer">
          Privacy Policy
        </a>
        .
      </p>

      {!wide && <FeatureList heading="Platform Features" />}

      <footer className="rs-auth-footer">
        © {new Date().getFullYear()} {PRODUCT_NAME}
      </footer>
    </div>
  );
}
