// The set-up the panel's test files share: one loopback server per file,
// emptied with the analysis store before each test, and after each test a
// wait until the last rendered tree has no request on its way (a late answer
// would land in the next test's record).
import type { QueryClient } from '@tanstack/react-query';
import { configure, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, expect, vi } from 'vitest';
import type { User } from '../core/auth/types';
import { PANEL_USER, renderWithApi, resetAnalysisStore } from './analysisPanelHarness';

interface TestServer {
  readonly origin: string;
  reset(): void;
  close(): Promise<void>;
}

/** Call once at the top of a test file, with the function that starts its server. */
export function panelTestServer<Server extends TestServer>(start: () => Promise<Server>) {
  // The panel renders whole under jsdom; give it room on a busy machine.
  configure({ asyncUtilTimeout: 5000 });
  vi.setConfig({ testTimeout: 20_000 });

  let started: Server | undefined;
  let queryClient: QueryClient | undefined;
  const running = () => {
    if (!started) throw new Error('the loopback server starts before the first test');
    return started;
  };

  beforeAll(async () => {
    started = await start();
  });
  afterAll(() => running().close());
  beforeEach(() => {
    running().reset();
    resetAnalysisStore();
  });
  afterEach(async () => {
    const settled = queryClient;
    queryClient = undefined;
    if (settled) await waitFor(() => expect(settled.isFetching()).toBe(0));
  });

  return {
    // The file takes this reference before the server has started; it stands for the running one.
    server: new Proxy({} as Server, { get: (_target, key) => Reflect.get(running(), key) }),
    /** Renders with the real client against the server; its requests are awaited after the test. */
    render(ui: ReactNode, user: User | null = PANEL_USER): QueryClient {
      queryClient = renderWithApi(ui, running().origin, user);
      return queryClient;
    },
    /** A client the test made itself, awaited after the test like a rendered one. */
    track(client: QueryClient): QueryClient {
      queryClient = client;
      return client;
    },
  };
}
