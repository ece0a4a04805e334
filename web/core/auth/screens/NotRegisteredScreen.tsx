import { ArrowLeft, ExternalLink, UserRoundX } from 'lucide-react';
import { Navigate, useLocation, useNavigate } from 'react-router';
import { openExternalLink } from '../../host/openExternal';
import { websiteSettings } from '../../settings/settings';
import { LOGIN_PATH } from '../../routing/paths';
import './NotRegisteredScreen.css';

function emailFrom(state: unknown): string | null {
  if (typeof state !== 'object' || state === null) return null;
  const email = (state as { email?: unknown }).email;
  return typeof email === 'string' && email.length > 0 ? email : null;
}

export function NotRegisteredScreen() {
  const location = useLocation();
  const navigate = useNavigate();
  const email = emailFrom(location.state);
  if (!email) return <Navigate to={LOGIN_PATH} replace />;

  const joinWaitlist = () => {
    void openExternalLink(websiteSettings.waitlistUrl);
    void navigate(LOGIN_PATH);
  };

  return (
    <div className="rs-auth-screen rs-not-registered">
      <div className="rs-empty-state">
        <span className="rs-empty-state__icon">
          <UserRoundX size={28} aria-hidden="true" />
        </span>
        <h1 className="rs-auth-title">You're not registered yet</h1>
        <p className="rs-auth-lede">
          {email} isn't on the platform yet. Request access on the website, then sign in once an admin approves you.
        </p>
        <div className="rs-empty-state__actions">
          <button type="button" className="rs-button rs-button--primary rs-button--block" onClick={joinWaitlist}>
            Join the waitlist
            <ExternalLink size={16} aria-hidden="true" />
          </button>
          <button
            type="button"
            className="rs-button rs-button--ghost rs-button--block"
            onClick={() => void navigate(LOGIN_PATH)}
          >
            <ArrowLeft size={16} aria-hidden="true" />
            Back to Sign In
          </button>
        </div>
      </div>
    </div>
  );
}
