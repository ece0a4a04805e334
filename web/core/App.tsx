import { useAuth } from './auth/useAuth';
import { currentPlatform } from './host/platform';

// A placeholder until the shell and its routes exist; it shows enough to check
// by hand that the page booted, where it runs and whether a session came back.
export function App() {
  const { user, isAuthenticated, isLoading } = useAuth();
  const signedIn = isAuthenticated && user ? `Signed in as ${user.email}` : 'Signed out';
  return (
    <main className="splash">
      <h1>Rallyscope</h1>
      <p data-testid="platform">Running on {currentPlatform()}</p>
      <p data-testid="session">{isLoading ? 'Checking session…' : signedIn}</p>
      <p className="route" data-testid="route">
        {window.location.pathname}
      </p>
    </main>
  );
}
