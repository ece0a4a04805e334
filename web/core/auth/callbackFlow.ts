import type { AuthManager } from './authManager';
import type { LoginNavigationState, NotRegisteredNavigationState, RegistrationHandOver, SignInProvider, User } from './types';
import { COMPLETE_REGISTRATION_PATH, HOME_PATH, LOGIN_PATH, NOT_REGISTERED_PATH } from '../routing/paths';

export const NO_ACCOUNT_DATA_NOTICE = 'Sign-in returned no account data. Please try again.';
export const PROFILE_NOT_LOADED_NOTICE = 'Signed in, but your profile could not be loaded.';
export const SIGN_IN_NOT_COMPLETED_NOTICE = 'Sign-in could not be completed. Please try again.';
export const AUTHENTICATION_FAILED_FALLBACK = 'Authentication failed';

/** What finishing a sign-in does to the world; the callback screen supplies the real ones. */
export interface CallbackEffects {
  /** Always replaces the current history entry. */
  navigate(
    path: string,
    state?: LoginNavigationState | NotRegisteredNavigationState | RegistrationHandOver,
  ): void;
  success(text: string): void;
  /** An error toast: the message extracted from `error`, else `fallback`. */
  error(error: unknown, fallback: string): void;
}

export interface CallbackDeps {
  manager: Pick<AuthManager, 'storeIssuedTokens' | 'exchangeCodeForToken' | 'exchangeAppleCodeForToken'>;
  refreshAuthState(): Promise<User | null>;
  effects: CallbackEffects;
}

export function welcomeText(user: Pick<User, 'first_name'>): string {
  const name = typeof user.first_name === 'string' && user.first_name.trim() ? user.first_name : 'Player';
  return `Welcome, ${name}!`;
}

/**
 * Finishes a sign-in from the callback address's query: tokens from the
 * redirect, a code to exchange, or a newcomer to register or turn away.
 */
export async function completeSignIn(query: URLSearchParams, deps: CallbackDeps): Promise<void> {
  const { manager, effects } = deps;
  // An empty value is as good as none: redirects often carry "key=".
  const value = (key: string): string | undefined => query.get(key) || undefined;

  const error = value('error');
  if (error) {
    // Cancelling is the person's own choice; the notice says enough.
    if (error !== 'login_canceled') effects.error(null, error);
    effects.navigate(LOGIN_PATH, { error });
    return;
  }

  try {
    const accessToken = value('access_token');
    const identityToken = value('identity_token');
    const token = value('token');
    const code = value('code');

    if (accessToken) {
      manager.storeIssuedTokens({ access_token: accessToken, refresh_token: value('refresh_token') });
    } else if (identityToken && value('exists') === 'false') {
      if (value('whitelisted') !== 'true') {
        effects.navigate(NOT_REGISTERED_PATH, { email: value('email') ?? '' });
      } else {
        effects.navigate(COMPLETE_REGISTRATION_PATH, {
          email: value('email') ?? '',
          first_name: value('first_name') ?? '',
          last_name: value('last_name') ?? '',
          identity_token: identityToken,
          provider: 'apple',
        });
      }
      return;
    } else if (token) {
      manager.storeIssuedTokens({ access_token: token, refresh_token: value('refresh_token') });
    } else if (code) {
      const provider: SignInProvider = value('provider') === 'apple' ? 'apple' : 'google';
      const answer =
        provider === 'apple'
          ? await manager.exchangeAppleCodeForToken(code, value('state'), value('redirect_uri'))
          : await manager.exchangeCodeForToken(code, value('state'), value('redirect_uri'));
      if (answer.exists === false) {
        const person = answer.user ?? {};
        if (answer.is_whitelisted !== true) {
          effects.navigate(NOT_REGISTERED_PATH, { email: person.email ?? '' });
        } else {
          effects.navigate(COMPLETE_REGISTRATION_PATH, {
            email: person.email ?? '',
            first_name: person.first_name ?? '',
            last_name: person.last_name ?? '',
            identity_token: answer.identity_token ?? '',
            provider,
          });
        }
        return;
      }
    } else {
      effects.navigate(LOGIN_PATH, { error: NO_ACCOUNT_DATA_NOTICE });
      return;
    }

    const user = await deps.refreshAuthState();
    if (user) {
      effects.success(welcomeText(user));
      effects.navigate(HOME_PATH);
    } else {
      effects.navigate(LOGIN_PATH, { error: PROFILE_NOT_LOADED_NOTICE });
    }
  } catch (failure) {
    effects.error(failure, AUTHENTICATION_FAILED_FALLBACK);
    effects.navigate(LOGIN_PATH, { error: SIGN_IN_NOT_COMPLETED_NOTICE });
  }
}
