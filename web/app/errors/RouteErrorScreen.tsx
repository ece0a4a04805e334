import { useLocation, useNavigate, useRouteError } from 'react-router';
import { ErrorScreen } from './ErrorScreen';

/** Errors the router itself caught: navigating to the same address again retries. */
export function RouteErrorScreen() {
  const error = useRouteError();
  const navigate = useNavigate();
  const location = useLocation();
  return <ErrorScreen error={error} onRetry={() => void navigate(location, { replace: true })} />;
}
