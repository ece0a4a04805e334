import { QueryObserver } from '@tanstack/react-query';
import { AxiosError, AxiosHeaders } from 'axios';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, unusedLoopbackOrigin, type LoopbackServer } from '../../test/loopbackServer';
import { createApiClient } from './client';
import { createQueryClient, focusQuery, liveQuery, retryOnceUnlessClientError } from './queryClient';

function httpFailure(status: number): AxiosError {
  const config = { headers: new AxiosHeaders() };
  return new AxiosError('failed', 'ERR_BAD_RESPONSE', config, undefined, {
    status,
    statusText: '',
    headers: {},
    config,
    data: {},
  });
}

describe('query defaults', () => {
  it('keep data fresh for 5 minutes, drop unobserved entries after 30 and ignore focus', () => {
    const queries = createQueryClient().getDefaultOptions().queries!;
    expect(queries).toMatchObject({ staleTime: 300_000, gcTime: 1_800_000, refetchOnWindowFocus: false });
  });

  it.each([
    ['a 500, first failure', httpFailure(500), 0, true],
    ['a 500, second failure', httpFailure(500), 1, false],
    ['a network failure', new AxiosError('Network Error', 'ERR_NETWORK'), 0, true],
    ['a 400', httpFailure(400), 0, false],
    ['a 404', httpFailure(404), 0, false],
    ['a 429', httpFailure(429), 0, false],
    ['a 499', httpFailure(499), 0, false],
  ])('retry after %s: %s', (_case, error, failureCount, expected) => {
    expect(retryOnceUnlessClientError(failureCount, error)).toBe(expected);
  });

  it('name the live and focus presets', () => {
    expect(liveQuery).toEqual({
      staleTime: 0,
      refetchInterval: 60_000,
      refetchIntervalInBackground: true,
      refetchOnWindowFocus: true,
    });
    expect(focusQuery).toEqual({ refetchOnWindowFocus: true });
  });
});

describe('failing queries against a real server', () => {
  let server: LoopbackServer;
  beforeAll(async () => {
    server = await startLoopbackServer();
  });
  afterAll(() => server.close());
  beforeEach(() => {
    server.reset();
    server.on('GET', '/flaky', (_req, res) => sendJson(res, 503, {}));
    server.on('GET', '/gone', (_req, res) => sendJson(res, 404, {}));
  });

  /** Runs a query the way a screen does (an observer, the client's defaults) until it fails for good. */
  async function failFor(origin: string, path: string): Promise<number> {
    let attempts = 0;
    const client = createApiClient({ baseURL: origin });
    const queryClient = createQueryClient();
    queryClient.setDefaultOptions({ queries: { ...queryClient.getDefaultOptions().queries, retryDelay: 0 } });
    const observer = new QueryObserver(queryClient, { queryKey: [path], queryFn: () => {
        attempts += 1;
        return client.get(path);
      },
    });
    await new Promise<void>((resolve) => {
      const stop = observer.subscribe((result) => {
        if (result.status !== 'error') return;
        stop();
        resolve();
      });
    });
    return attempts;
  }

  it.each([
    ['a server error', '/flaky', 2],
    ['a 404', '/gone', 1],
  ])('are sent again once after %s, not after a 4xx', async (_case, path, sent) => {
    await failFor(server.origin, path);
    expect(server.requests.filter((r) => r.pathname === path)).toHaveLength(sent);
  });

  it('are retried when the server cannot be reached', async () => {
    expect(await failFor(await unusedLoopbackOrigin(), '/x')).toBe(2);
  });
});
