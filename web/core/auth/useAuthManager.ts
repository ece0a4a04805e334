import { useContext } from 'react';
import { AuthManagerContext } from './authContext';
import type { AuthManager } from './authManager';

export function useAuthManager(): AuthManager {
  return useContext(AuthManagerContext);
}
