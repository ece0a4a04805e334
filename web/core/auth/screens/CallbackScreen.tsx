import { useEffect, useRef } from 'react';
import { useLocation, useNavigate, useSearchParams, type Location } from 'react-router';
import { toast } from '../../toast/toast';
import { completeSignIn, type CallbackEffects } from '../callbackFlow';
import { Spinner } from '../../ui/Spinner';
import { LOGIN_PATH } from '../../routing/paths';
import { useAuth } from '../useAuth';
import { useAuthManager } from '../useAuthManager';
import './CallbackScreen.css';

interface Visit {
  cancelled: boolean;
}

// A code can be exchanged only once, so the work runs once per visit: the
// router's location object stands for the visit, and outlives a remount of
// the screen (StrictMode, or a layout that renders it again).
const visits = new WeakMap<Location, Visit>();

export function CallbackScreen() {
  const location = useLocation();
  const [query] = useSearchParams();
  const navigate = useNavigate();
  const { refreshAuthState } = useAuth();
  const manager = useAuthManager();
  const startedFor = useRef<string | null>(null);

  useEffect(() => {
    if (visits.has(location) || startedFor.current === location.key) return;
    const visit: Visit = { cancelled: false };
    visits.set(location, visit);
    startedFor.current = location.key;

    // After "Cancel" the person has moved on; a late outcome must not pull them back.
    const effects: CallbackEffects = {
      navigate: (path, state) => {
        if (!visit.cancelled) void navigate(path, { replace: true, state });
      },
      success: (text) => {
        if (!visit.cancelled) toast.success(text);
      },
      error: (error, fallback) => {
        if (!visit.cancelled) toast.error(error, fallback);
      },
    };
    // Started after this commit's effects: the auth state owner above runs its
    // start-up restore then, and should see the page as it was on arrival, not
    // race this visit over the tokens it is about to store.
    void Promise.resolve().then(() =>
      completeSignIn(query, { manager, refreshAuthState: () => refreshAuthState(), effects }),
    );
  }, [location, query, navigate, manager, refreshAuthState]);

  const cancel = () => {
    const visit = visits.get(location);
    if (visit) visit.cancelled = true;
    void navigate(LOGIN_PATH, { replace: true });
  };

  return (
    <div className="rs-auth-screen rs-callback" aria-busy="true">
      <Spinner label="Authenticating" size={36} tone="brand" className="rs-callback__spinner" />
      <h1 className="rs-auth-title">Authenticating...</h1>
      <p className="rs-auth-lede">Connecting to your account</p>
      <button type="button" className="rs-button rs-button--ghost" onClick={cancel}>
        Cancel
      </button>
    </div>
  );
}
