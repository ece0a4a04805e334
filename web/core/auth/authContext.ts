import { createContext } from 'react';
import { authManager, type AuthManager } from './authManager';
import type { AuthContextValue } from './types';

export const AuthContext = createContext<AuthContextValue | null>(null);

/** The session store the auth state owner works with; the sign-in screens store tokens through it. */
export const AuthManagerContext = createContext<AuthManager>(authManager);
