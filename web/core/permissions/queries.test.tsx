import { QueryClientProvider } from '@tanstack/react-query';
import { renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';
import { apiClient } from '../api/client';
import { createQueryClient } from '../api/queryClient';
import {
  myMembershipsQuery,
  normalizeMemberships,
  permissionKeys,
  teamPermissionsQuery,
} from './queries';
import { useCanInTeam, useMyMemberships, useTeamPermissions } from './usePermissionQueries';

describe('membership answers', () => {
  const a = { id: 'm1', team_id: 't1', edition_id: 'e1', permissions: ['view_team'] };
  const nested = { id: 'm2', team_id: 't2', edition: { id: 'e2', name: '2024/25' } };
  const none = { id: 'm3', team_id: 't3' };
  const emptyId = { id: 'm4', team_id: 't4', edition_id: '', edition: null };

  it.each([
    ['a bare list', [a, nested, none], ['e1', 'e2']],
    ['a wrapped list', { memberships: [a, nested, none, emptyId] }, ['e1', 'e2']],
    ['nothing', null, []],
  ])('read from %s', (_case, payload, editions) => {
    expect(normalizeMemberships(payload).map((m) => m.edition_id)).toEqual(editions);
  });

  it('keep every field of an entry', () => {
    expect(normalizeMemberships([nested])[0]).toEqual({ ...nested, edition_id: 'e2' });
  });
});

describe('permission queries', () => {
  let server: LoopbackServer;
  const originalBase = apiClient.defaults.baseURL;

  beforeAll(async () => {
    server = await startLoopbackServer();
    apiClient.defaults.baseURL = `${server.origin}/api/v1`;
  });
  afterAll(async () => {
    apiClient.defaults.baseURL = originalBase;
    await server.close();
  });
  beforeEach(() => {
    server.reset();
    server.on('GET', '/api/v1/teams/t1/my-permissions', (req, res) =>
      sendJson(res, 200, {
        data: { permissions: new URL(req.url, 'http://x').searchParams.get('edition_id') === 'e1' ? ['assign_roles'] : [] },
      }),
    );
    server.on('GET', '/api/v1/teams/my-memberships', (_req, res) =>
      sendJson(res, 200, { data: { memberships: [{ team_id: 't1', edition: { id: 'e1' } }, { team_id: 't9' }] } }),
    );
  });

  function wrapper() {
    const queryClient = createQueryClient();
    const Wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    );
    return { queryClient, wrapper: Wrapper };
  }

  it('key memberships as "my-memberships" and poll them live', () => {
    expect(myMembershipsQuery()).toMatchObject({
      queryKey: ['permissions', 'my-memberships'],
      staleTime: 0,
      refetchInterval: 60_000,
      refetchIntervalInBackground: true,
      refetchOnWindowFocus: true,
    });
    expect(teamPermissionsQuery('t1', 'e1')).toMatchObject({
      queryKey: ['permissions', 'team', 't1', 'e1'],
      staleTime: 30_000,
      enabled: true,
    });
  });

  it('load my memberships, keeping only those tied to an edition', async () => {
    const { wrapper: Wrapper } = wrapper();
    const { result } = renderHook(() => useMyMemberships(), { wrapper: Wrapper });
    await waitFor(() => expect(result.current.isSuccess).toBe(true));
    expect(result.current.data).toEqual([{ team_id: 't1', edition: { id: 'e1' }, edition_id: 'e1' }]);
  });

  it('ask nothing while the team or the edition is unknown, and deny meanwhile', async () => {
    const { wrapper: Wrapper } = wrapper();
    const { result, rerender } = renderHook(
      ({ team, edition }: { team?: string; edition?: string }) => ({
        query: useTeamPermissions(team, edition),
        canAssign: useCanInTeam(team, edition, 'assign_roles'),
      }),
      { wrapper: Wrapper, initialProps: { team: 't1' } as { team?: string; edition?: string } },
    );
    rerender({ edition: 'e1' });
    await new Promise((resolve) => setTimeout(resolve, 30));
    expect(server.requests).toHaveLength(0);
    expect(result.current.canAssign).toBe(false);

    rerender({ team: 't1', edition: 'e1' });
    await waitFor(() => expect(result.current.canAssign).toBe(true));
    expect(result.current.query.data).toEqual(['assign_roles']);
    expect(server.requests.map((r) => r.url)).toEqual(['/api/v1/teams/t1/my-permissions?edition_id=e1']);
  });

  it('read a missing permission list as empty', async () => {
    server.on('GET', '/api/v1/teams/t2/my-permissions', (_req, res) => sendJson(res, 200, { data: {} }));
    const { queryClient } = wrapper();
    await expect(queryClient.fetchQuery(teamPermissionsQuery('t2', 'e1'))).resolves.toEqual([]);
    expect(queryClient.getQueryData(permissionKeys.teamPermissions('t2', 'e1'))).toEqual([]);
  });
});
