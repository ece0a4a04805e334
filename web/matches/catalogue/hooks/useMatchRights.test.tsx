import { QueryClientProvider } from '@tanstack/react-query';
import { renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { createQueryClient } from '../../../core/api/queryClient';
import { AuthContext } from '../../../core/auth/authContext';
import type { AuthContextValue, User } from '../../../core/auth/types';
import { ApiClientContext } from '../../../core/api/apiClientContext';
import type { Match } from '../types';
import { useMatchRights } from './useMatchRights';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const coach = {
  id: 'u1',
  role: 'user',
  baseline_permissions: [],
  extra_permissions: ['download_video'],
} as unknown as User;

const match = {
  id: 'm1',
  edition_id: 'e1',
  home_team_id: 'home',
  away_team_id: 'away',
  is_private: false,
} as Match;

function render(user: User | null, target: Match | null) {
  const auth = { user, isAuthenticated: Boolean(user), isLoading: false } as AuthContextValue;
  const wrapper = ({ children }: { children: ReactNode }) => (
    <ApiClientContext.Provider value={client}>
      <AuthContext.Provider value={auth}>
        <QueryClientProvider client={createQueryClient()}>{children}</QueryClientProvider>
      </AuthContext.Provider>
    </ApiClientContext.Provider>
  );
  return renderHook(() => useMatchRights(target), { wrapper });
}

describe('match rights of the signed-in user', () => {
  it('grant media management once a fitting membership has loaded', async () => {
    server.on('GET', '/api/v1/teams/my-memberships', (_req, res) =>
      sendJson(res, 200, { data: [{ edition_id: 'e1', team_id: 'away', permissions: ['upload_scout'] }] }),
    );
    const { result } = render(coach, match);
    expect(result.current.canManageMedia).toBe(false);
    await waitFor(() => expect(result.current.canManageMedia).toBe(true));
    expect(result.current).toMatchObject({ canSetPrimary: false, canMakeVideosOffline: true, canSeePrivateEnvironment: false });
    expect(result.current.canDeleteFile({ uploaded_by_user_id: 'u1' })).toBe(true);
    expect(result.current.canDeleteFile({ uploaded_by_user_id: 'u2' })).toBe(false);
  });

  it('grant nothing without a user, and do not ask for memberships', async () => {
    const { result } = render(null, match);
    await new Promise((resolve) => setTimeout(resolve, 30));
    expect(server.requests).toHaveLength(0);
    expect(result.current).toMatchObject({
      canManageMedia: false,
      canSetPrimary: false,
      canMakeVideosOffline: false,
      canSeePrivateEnvironment: false,
    });
  });

  it('grant nothing match-specific before the match is known', () => {
    const { result } = render({ ...coach, role: 'super_admin' }, null);
    expect(result.current.canManageMedia).toBe(false);
    expect(result.current.canSetPrimary).toBe(false);
    expect(result.current.canDeleteFile({ uploaded_by_user_id: 'u1' })).toBe(false);
    expect(result.current.canSeePrivateEnvironment).toBe(true);
  });
});
