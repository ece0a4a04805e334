import { QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiClientContext } from '../../../core/api/apiClientContext';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { createQueryClient } from '../../../core/api/queryClient';
import { installFakeHost } from '../../../test/fakeHost';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { uploadKeys } from '../api/importCandidatesQuery';
import { useImportCandidates } from './useImportCandidates';
import { useScoutHeader } from './useScoutHeader';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  server.on('GET', '/api/v1/matches', (_request, response) =>
    sendJson(response, 200, { data: { items: [{ id: 'm1', home_team_name: 'Perugia', away_team_name: 'Modena' }], total: 812 } }),
  );
});

describe('import candidates', () => {
  it.each([
    ['of one edition', 'e1', '/api/v1/matches?page=1&limit=500&edition_id=e1', 'e1'],
    ['of all editions', null, '/api/v1/matches?page=1&limit=500', 'all'],
  ])('are the most recent page %s', async (_case, editionId, url, keyEnd) => {
    const queryClient = createQueryClient();
    const wrapper = ({ children }: { children: ReactNode }) => (
      <ApiClientContext.Provider value={client}>
        <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
      </ApiClientContext.Provider>
    );
    const { result } = renderHook(() => useImportCandidates(editionId), { wrapper });
    await vi.waitFor(() => expect(result.current.data).toBeDefined());
    expect(result.current.data).toMatchObject({ total: 812, items: [{ id: 'm1', _home_team_name_abbr: 'Per' }] });
    expect(server.requests.map((request) => request.url)).toEqual([url]);
    expect(uploadKeys.importCandidates(editionId)).toEqual(['matches', 'list', 'dvw-picker', keyEnd]);
    expect(queryClient.getQueryData(uploadKeys.importCandidates(editionId))).toBe(result.current.data);
  });
});

describe('the header of a scout file on disk', () => {
  it('is read from the file’s first 16 KiB through the host', async () => {
    const host = installFakeHost('windows');
    const text = '[3TEAMS]\r\n1;Perugia;\r\n2;Modena;\r\n';
    host.answer('read_file_chunk', () => Uint8Array.from(text, (character) => character.charCodeAt(0)).buffer);
    const { result } = renderHook(() => useScoutHeader('C:\\Scouts\\final.dvw'));
    await vi.waitFor(() => expect(result.current).toEqual({ homeTeam: 'Perugia', awayTeam: 'Modena' }));
    expect(host.calls).toEqual([{ command: 'read_file_chunk', args: { path: 'C:\\Scouts\\final.dvw', offset: 0, length: 16384 } }]);
  });

  it('is missing when the host cannot read it', async () => {
    const host = installFakeHost('windows');
    const { result } = renderHook(() => useScoutHeader('/x.dvw'));
    await vi.waitFor(() => expect(host.calls).toHaveLength(1));
    await act(() => Promise.resolve());
    expect(result.current).toBeNull();
  });
});
