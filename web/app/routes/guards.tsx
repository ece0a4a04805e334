import { useEffect, type ReactNode } from 'react';
import { Outlet, useNavigate, useParams } from 'react-router';
import { useAuth } from '../../core/auth/useAuth';
import { HOME_PATH, LOGIN_PATH } from '../../core/routing/paths';
import { FullScreenSpinner } from '../../core/ui/Spinner';

/**
 * Goes to `to`, replacing the current history entry, so Back never lands on
 * an address that only bounces forward again. Shows the spinner meanwhile.
 */
export function Redirect({ to }: { to: string }) {
  const navigate = useNavigate();
  useEffect(() => {
    void navigate(to, { replace: true });
  }, [navigate, to]);
  return <FullScreenSpinner />;
}

/** A redirect whose target uses the route's parameters, such as `matchPath(':matchId')`. */
export function ParamRedirect({ to }: { to: string }) {
  const params = useParams();
  const path = to.replace(/:(\w+)/g, (_, name: string) => encodeURIComponent(params[name] ?? ''));
  return <Redirect to={path} />;
}

/** Signed-in only: everything below /app. */
export function RequireAuth({ children }: { children?: ReactNode }) {
  const { isAuthenticated, isLoading } = useAuth();
  if (isLoading) return <FullScreenSpinner />;
  if (!isAuthenticated) return <Redirect to={LOGIN_PATH} />;
  return children ?? <Outlet />;
}

/** Signed-out only: a signed-in user has no business on the sign-in screen. */
export function RequireSignedOut({ children }: { children?: ReactNode }) {
  const { isAuthenticated } = useAuth();
  if (isAuthenticated) return <Redirect to={HOME_PATH} />;
  return children ?? <Outlet />;
}

/** "/": home when signed in, else the sign-in screen. */
export function RootRedirect() {
  const { isAuthenticated, isLoading } = useAuth();
  if (isLoading) return <FullScreenSpinner />;
  return <Redirect to={isAuthenticated ? HOME_PATH : LOGIN_PATH} />;
}
