import { apiClient, type ApiClient } from '../api/client';
import { isRefreshRefusal, isSessionEnding, sessionExpiredError, httpStatusOf } from '../api/errors';
import { isRecord, payloadOf, unwrap } from '../api/unwrap';
import { endpoints } from '../endpoints/endpoints';
import { getHostPlatform } from '../host/hostPlatform';
import { isHost } from '../host/platform';
import { APP_VERSION, settings } from '../settings/settings';
import type { AppNavigate, SignInProvider, User } from './types';
import { CALLBACK_PATH } from '../routing/paths';

export const REFRESH_TOKEN_KEY = 'refresh_token';
export const USER_DATA_KEY = 'user_data';

export interface AuthManagerOptions {
  client: ApiClient;
  tokenKey?: string;
  storage?: () => Storage;
  /** How to navigate when no router is registered: a full page load. */
  loadPage?: (path: string) => void;
  /** Whether the page runs inside the desktop host. */
  inHost?: () => boolean;
  /** The host platform query; asked only inside the host. */
  hostPlatform?: () => Promise<string>;
  /** The page's own origin, the base of the browser's callback address. */
  pageOrigin?: () => string;
}

/** What the back end answers to a code exchange. */
export interface CodeExchangeAnswer {
  exists?: boolean;
  is_whitelisted?: boolean;
  /** Present for people who already have an account. */
  access_token?: string;
  refresh_token?: string;
  /** Present for people without an account; registration hands it back. */
  identity_token?: string;
  user?: { email?: string; first_name?: string; last_name?: string };
  [field: string]: unknown;
}

export interface SocialRegistration {
  email: string;
  first_name: string;
  last_name: string;
  /** "male" or "female"; left out when the person chose neither. */
  gender?: string;
  identity_token: string;
  provider: SignInProvider;
}

export interface RegistrationAnswer {
  access_token?: string;
  refresh_token?: string;
  [field: string]: unknown;
}

function asRecord(value: unknown): Record<string, unknown> {
  return isRecord(value) ? value : {};
}

/** A query string of the parameters that have a value, in the order given. */
function compactQuery(parameters: Record<string, string | null | undefined>): string {
  const query = new URLSearchParams();
  for (const [key, value] of Object.entries(parameters)) {
    if (value) query.set(key, value);
  }
  return query.toString();
}

function toUser(profile: object): User {
  const { global_role, global_extra_permissions, ...rest } = profile as Record<string, unknown>;
  const user: Record<string, unknown> = { ...rest };
  if (global_role !== undefined) user.role = global_role;
  if (global_extra_permissions !== undefined) user.extra_permissions = global_extra_permissions;
  return user as User;
}

/**
 * Owns the stored session (access token, refresh token, user record in local
 * storage) and everything that renews or ends it. One instance per page, so
 * that concurrent refreshes meet in one place.
 */
export class AuthManager {
  private readonly client: ApiClient;
  private readonly tokenKey: string;
  private readonly storage: () => Storage;
  private readonly loadPage: (path: string) => void;
  private readonly inHost: () => boolean;
  private readonly hostPlatform: () => Promise<string>;
  private readonly pageOrigin: () => string;
  private refreshInFlight: Promise<string> | null = null;
  /**
   * Moves on whenever a session ends or a new one is issued. An answer that
   * arrives for an earlier session (a refresh or a profile load that was on
   * its way during sign-out) is dropped instead of bringing that session back.
   */
  private session = 0;
  private appNavigate: AppNavigate | null = null;

  constructor(options: AuthManagerOptions) {
    this.client = options.client;
    this.tokenKey = options.tokenKey ?? settings.authTokenKey;
    this.storage = options.storage ?? (() => window.localStorage);
    this.loadPage = options.loadPage ?? ((path) => window.location.replace(path));
    this.inHost = options.inHost ?? isHost;
    this.hostPlatform = options.hostPlatform ?? getHostPlatform;
    this.pageOrigin = options.pageOrigin ?? (() => window.location.origin);
  }

  hasStoredSession(): boolean {
    return Boolean(this.getStoredToken() || this.getStoredRefreshToken());
  }

  getStoredToken(): string | null {
    return this.storage().getItem(this.tokenKey);
  }

  setStoredToken(token: string): void {
    this.storage().setItem(this.tokenKey, token);
  }

  getStoredRefreshToken(): string | null {
    return this.storage().getItem(REFRESH_TOKEN_KEY);
  }

  setStoredRefreshToken(token: string): void {
    this.storage().setItem(REFRESH_TOKEN_KEY, token);
  }

  getStoredUser(): User | null {
    const raw = this.storage().getItem(USER_DATA_KEY);
    if (raw === null) return null;
    try {
      const parsed: unknown = JSON.parse(raw);
      if (isRecord(parsed)) return parsed as User;
    } catch {
      // Falls through: a record that cannot be read is as good as none.
    }
    this.storage().removeItem(USER_DATA_KEY);
    return null;
  }

  setStoredUser(user: User): void {
    this.storage().setItem(USER_DATA_KEY, JSON.stringify(user));
  }

  clearAuth(): void {
    this.startSession();
    const storage = this.storage();
    storage.removeItem(this.tokenKey);
    storage.removeItem(REFRESH_TOKEN_KEY);
    storage.removeItem(USER_DATA_KEY);
  }

  /** Forgets whatever was on its way for the session before. */
  private startSession(): void {
    this.session += 1;
    this.refreshInFlight = null;
  }

  private isCurrent(session: number): boolean {
    return session === this.session;
  }

  /** Clears storage only while it still holds the session a request was made for. */
  private endSession(session: number): void {
    if (this.isCurrent(session)) this.clearAuth();
  }

  /** Any number of callers share one refresh request while it is pending. */
  refreshAccessToken(): Promise<string> {
    if (this.refreshInFlight) return this.refreshInFlight;
    const pending = this.refreshOnce(this.session).finally(() => {
      if (this.refreshInFlight === pending) this.refreshInFlight = null;
    });
    this.refreshInFlight = pending;
    return pending;
  }

  private async refreshOnce(session: number): Promise<string> {
    try {
      const refreshToken = this.getStoredRefreshToken();
      if (!refreshToken) throw sessionExpiredError();
      const response = await this.client.post(
        endpoints.auth.refreshToken,
        { refresh_token: refreshToken, app_version: APP_VERSION },
        { _skipGlobalError: true },
      );
      // Signed out (or in anew) while the refresh was on its way: these tokens belong to a session that is over.
      if (!this.isCurrent(session)) throw sessionExpiredError();
      const payload = payloadOf(response.data);
      const accessToken = isRecord(payload) ? payload.access_token : undefined;
      if (typeof accessToken !== 'string' || accessToken.length === 0) throw sessionExpiredError();
      this.setStoredToken(accessToken);
      // The back end may rotate the refresh token; the old one is then spent.
      if (isRecord(payload) && typeof payload.refresh_token === 'string' && payload.refresh_token) {
        this.setStoredRefreshToken(payload.refresh_token);
      }
      return accessToken;
    } catch (error) {
      // Only a refusal ends the session; after a server failure, a time-out or
      // a network failure the tokens may still be good, and the next request
      // tries again.
      if (isRefreshRefusal(error)) this.endSession(session);
      throw error;
    }
  }

  /** A refresh whose refusal reads as an ended session; other failures pass through unchanged. */
  private async renewAccessToken(): Promise<string> {
    try {
      return await this.refreshAccessToken();
    } catch (error) {
      throw isRefreshRefusal(error) ? sessionExpiredError() : error;
    }
  }

  getCurrentUser(token?: string): Promise<User> {
    return this.loadCurrentUser(this.session, token, false);
  }

  private async loadCurrentUser(session: number, token: string | undefined, isRetry: boolean): Promise<User> {
    try {
      const response = await this.client.get(endpoints.auth.me, {
        _skipGlobalError: true,
        headers: token ? { Authorization: `Bearer ${token}` } : undefined,
      });
      if (!this.isCurrent(session)) throw sessionExpiredError();
      // A missing payload unwraps to an empty list; neither that nor any other
      // list describes a user.
      const profile = unwrap(payloadOf(response.data));
      if (!isRecord(profile)) throw sessionExpiredError();
      const user = toUser(profile);
      this.setStoredUser(user);
      return user;
    } catch (error) {
      if (httpStatusOf(error) !== 401) throw error;
      if (isRetry) {
        this.endSession(session);
        throw sessionExpiredError();
      }
      // A refused refresh ends the session; a failed one fails this request
      // with its own error and leaves the session for the next request.
      const fresh = await this.renewAccessToken();
      return this.loadCurrentUser(session, fresh, true);
    }
  }

  /**
   * The user of the stored session, or null when there is none or the server
   * ended it. When the server cannot be reached the cached user comes back,
   * so the program opens signed in while offline.
   */
  async restoreSession(): Promise<User | null> {
    if (!this.hasStoredSession()) return null;
    const session = this.session;
    try {
      const token = this.getStoredToken() ?? (await this.renewAccessToken());
      return await this.loadCurrentUser(session, token, false);
    } catch (error) {
      // Signed out or in anew meanwhile: the answer is the user of the session there is now, if any.
      if (!this.isCurrent(session)) return this.getStoredUser();
      if (isSessionEnding(error)) {
        this.clearAuth();
        return null;
      }
      return this.getStoredUser();
    }
  }

  async logout(): Promise<void> {
    try {
      await this.client.post(
        endpoints.auth.logout,
        { refresh_token: this.getStoredRefreshToken() },
        { _skipGlobalError: true },
      );
    } catch {
      // Signing out locally must not depend on the server agreeing.
    } finally {
      this.clearAuth();
    }
  }

  /** Exchanges a Google authorisation code; an existing user's tokens are stored. */
  exchangeCodeForToken(code: string, state?: string | null, redirectUri?: string | null): Promise<CodeExchangeAnswer> {
    return this.exchange(endpoints.auth.googleCallback, `${this.pageOrigin()}${CALLBACK_PATH}`, code, state, redirectUri);
  }

  /** As `exchangeCodeForToken`, for Apple, whose browser callback carries `provider=apple`. */
  exchangeAppleCodeForToken(
    code: string,
    state?: string | null,
    redirectUri?: string | null,
  ): Promise<CodeExchangeAnswer> {
    return this.exchange(
      endpoints.auth.appleCallback,
      `${this.pageOrigin()}${CALLBACK_PATH}?provider=apple`,
      code,
      state,
      redirectUri,
    );
  }

  private async exchange(
    path: string,
    defaultRedirectUri: string,
    code: string,
    state: string | null | undefined,
    redirectUri: string | null | undefined,
  ): Promise<CodeExchangeAnswer> {
    // The back end checks the redirect address against the one the provider
    // saw, so it must be the address the flow actually started with.
    const query = compactQuery({
      code,
      state,
      redirect_uri: redirectUri || defaultRedirectUri,
      platform: await this.platformInHost(),
      app_version: APP_VERSION,
    });
    // The sign-in screens report these failures themselves; the global hook
    // would add a second toast, or start a session restore on a 401.
    const response = await this.client.get(`${path}?${query}`, { _skipGlobalError: true });
    const answer = asRecord(payloadOf(response.data));
    this.storeIssuedTokens(answer);
    return answer as CodeExchangeAnswer;
  }

  /** Creates the account of a whitelisted newcomer; the tokens of the answer are stored. */
  async registerSocial(registration: SocialRegistration): Promise<RegistrationAnswer> {
    const body: Record<string, unknown> = {
      email: registration.email,
      first_name: registration.first_name,
      last_name: registration.last_name,
      identity_token: registration.identity_token,
      provider: registration.provider,
      app_version: APP_VERSION,
    };
    if (registration.gender) body.gender = registration.gender;
    const platform = await this.platformInHost();
    if (platform) body.platform = platform;
    const response = await this.client.post(endpoints.auth.registerSocial, body, { _skipGlobalError: true });
    const answer = asRecord(payloadOf(response.data));
    this.storeIssuedTokens(answer);
    return answer as RegistrationAnswer;
  }

  /** Stores the tokens an answer carries; an answer without an access token changes nothing. */
  storeIssuedTokens(answer: { access_token?: unknown; refresh_token?: unknown }): void {
    if (typeof answer.access_token !== 'string' || answer.access_token.length === 0) return;
    this.startSession();
    this.setStoredToken(answer.access_token);
    if (typeof answer.refresh_token === 'string' && answer.refresh_token.length > 0) {
      this.setStoredRefreshToken(answer.refresh_token);
    }
  }

  private async platformInHost(): Promise<string | undefined> {
    return this.inHost() ? this.hostPlatform() : undefined;
  }

  registerAppNavigate(navigate: AppNavigate | null): void {
    this.appNavigate = navigate;
  }

  /** Replaces the current entry through the router when one is registered, else loads the page. */
  navigate(path: string): void {
    if (this.appNavigate) this.appNavigate(path);
    else this.loadPage(path);
  }
}

export const authManager = new AuthManager({ client: apiClient });
