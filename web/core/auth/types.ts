/**
 * The signed-in user as the UI keeps it: the profile answer, with the back
 * end's `global_role` and `global_extra_permissions` under shorter names.
 */
export interface User {
  id: string;
  email: string;
  first_name: string;
  last_name: string;
  username: string;
  gender?: string;
  avatar_url?: string | null;
  /** "super_admin", "admin" or "user". */
  role: string;
  /** Granted on top of the role's baseline. */
  extra_permissions: string[];
  /** What the role grants by itself. */
  baseline_permissions: string[];
  created_at: string;
  /** Every other field of the profile answer is kept as it came. */
  [field: string]: unknown;
}

export interface AuthState {
  user: User | null;
  isAuthenticated: boolean;
  isLoading: boolean;
}

export interface AuthContextValue extends AuthState {
  initiateGoogleLogin(): Promise<void>;
  initiateAppleLogin(): Promise<void>;
  /** Re-reads the session; with a user given, signs in with it at once. */
  refreshAuthState(user?: User): Promise<User | null>;
  logout(): Promise<void>;
}

/** Navigation through the shell's router, always replacing the current entry. */
export type AppNavigate = (path: string) => void;

export type SignInProvider = 'google' | 'apple';

/** Navigation state of the sign-in screen: the code or text of the notice to show. */
export interface LoginNavigationState {
  error?: string;
}

/** Carried from the callback screen to the registration form. */
export interface RegistrationHandOver {
  email: string;
  first_name: string;
  last_name: string;
  identity_token: string;
  provider: SignInProvider;
}

/** Navigation state of the not-registered screen. */
export interface NotRegisteredNavigationState {
  email: string;
}
