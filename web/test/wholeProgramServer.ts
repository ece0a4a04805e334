import { configure } from '@testing-library/react';
import { afterAll, beforeAll, beforeEach, vi } from 'vitest';
import { resetShellStores } from './appHarness';
import { startLoopbackServer, type LoopbackServer } from './loopbackServer';

/** The loopback server of the test file that called `serveWholeProgram`; set once its tests run. */
export let server: LoopbackServer;

/**
 * The set-up of a test file that renders the whole program against a loopback
 * server: room for the slow renders under jsdom on a busy machine, the server
 * started once for the file, and the server and the shell's stores reset
 * before each test. A file's own `beforeEach` runs after this reset.
 */
export function serveWholeProgram(): void {
  configure({ asyncUtilTimeout: 5000 });
  vi.setConfig({ testTimeout: 20_000 });
  beforeAll(async () => {
    server = await startLoopbackServer();
  });
  afterAll(() => server.close());
  beforeEach(() => {
    server.reset();
    resetShellStores();
  });
}
