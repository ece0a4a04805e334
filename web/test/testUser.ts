import type { User } from '../core/auth/types';

/** The signed-in user of the program's tests. */
export const TEST_USER = {
  id: 'u1',
  email: 'ana@club.test',
  first_name: 'Ana',
  last_name: 'Berti',
  username: 'ana',
  role: 'user',
  extra_permissions: [],
  baseline_permissions: [],
  created_at: '2025-01-01T00:00:00Z',
} as User;
