import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApiClient, type ApiClient } from '../../core/api/client';
import { installFakeHost } from '../../test/fakeHost';
import { sendBytes, sendJson, startLoopbackServer, type LoopbackServer } from '../../test/loopbackServer';
import { exportOneAction, type ActionClipRequest } from './actionExport';
import { exportEnvironment, type ExportEnvironment } from './exportEnvironment';
import { recordingNotifier } from './testing/recordingNotifier';
import { blobText } from './testing/blobText';

let server: LoopbackServer;
let client: ApiClient;

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const DESKTOP_ADDRESSES = { apiBaseUrl: 'http://127.0.0.1:8787/api/v1', apiProxyTarget: '' };

function setUp(overrides: Partial<ExportEnvironment> = {}) {
  const { notify, said } = recordingNotifier();
  const saved: { file: Blob; filename: string }[] = [];
  const env = exportEnvironment({
    client,
    token: () => 'access-1',
    addresses: DESKTOP_ADDRESSES,
    saveFile: (file, filename) => saved.push({ file, filename }),
    notify,
    ...overrides,
  });
  return { env, said, saved };
}

const request = (overrides: Partial<ActionClipRequest> = {}): ActionClipRequest => ({
  match: { id: 'm1', video_url: 'https://videos.example.com/m1.mp4' },
  action: { id: 'a7', videoTime: 42.5 },
  paddingBefore: 1.5,
  paddingAfter: 3,
  ...overrides,
});


describe('one action exported in the desktop program', () => {
  it.each([
    ['windows', 'success: Saved to Downloads'],
    ['ios', 'success: Saved to Photos'],
  ])('on %s asks the host to save it with the absolute address, the token and its name', async (platform, told) => {
    const host = installFakeHost(platform);
    host.answer('export_clip', () => '/home/coach/Downloads/Action_a7.mp4');
    const { env, said } = setUp();
    await exportOneAction(request(), env);
    expect(host.calls).toEqual([
      {
        command: 'export_clip',
        args: {
          method: 'POST',
          url: 'http://127.0.0.1:8787/api/v1/matches/m1/actions/a7/export',
          body: { video_time: 42.5, padding: { before_seconds: 1.5, after_seconds: 3 } },
          token: 'access-1',
          filename: 'Action_a7.mp4',
        },
      },
    ]);
    expect(said).toEqual([told]);
    expect(server.requests).toEqual([]);
  });

  it('fails before calling the host when no session token is stored', async () => {
    const host = installFakeHost('windows');
    host.answer('export_clip', () => 'never');
    const { env, said } = setUp({ token: () => null });
    await exportOneAction(request(), env);
    expect(host.calls).toEqual([]);
    expect(said).toEqual(['error: Your session has expired. Sign in again to export clips.']);
  });

  it('fails before calling the host when the build has no absolute API address', async () => {
    const host = installFakeHost('windows');
    const { env, said } = setUp({ addresses: { apiBaseUrl: '/api/v1', apiProxyTarget: '' } });
    await exportOneAction(request(), env);
    expect(host.calls).toEqual([]);
    expect(said).toEqual(['error: Clip export is not configured for this build (no absolute API URL).']);
  });

  it('puts the proxy target in front of a relative API base', async () => {
    const host = installFakeHost('windows');
    host.answer('export_clip', () => 'saved');
    const { env } = setUp({ addresses: { apiBaseUrl: '/api/v1', apiProxyTarget: 'https://proxy.example.com' } });
    await exportOneAction(request(), env);
    expect(host.calls[0]!.args!.url).toBe('https://proxy.example.com/api/v1/matches/m1/actions/a7/export');
  });

  it("tells the host's failure", async () => {
    installFakeHost('windows').answer('export_clip', () => {
      throw 'Export failed with status 409 Conflict';
    });
    const { env, said } = setUp();
    await exportOneAction(request(), env);
    expect(said).toEqual(['error: Export failed with status 409 Conflict']);
  });

  it('is not offered on Android', async () => {
    const host = installFakeHost('android');
    const { env, said } = setUp();
    await exportOneAction(request(), env);
    expect(host.calls).toEqual([]);
    expect(said).toEqual(["warn: Exporting clips isn't available on Android yet."]);
  });
});

describe('one action exported in a browser', () => {
  const route = '/api/v1/matches/m1/actions/a7/export';

  it('posts through the API client and saves the answer as a file', async () => {
    server.on('POST', route, (_req, res) => sendBytes(res, 200, 'clip bytes', 'video/mp4'));
    const { env, said, saved } = setUp();
    await exportOneAction(request({ paddingBefore: Number.NaN }), env);
    expect(server.requests.map((r) => [r.method, r.pathname, JSON.parse(r.body)])).toEqual([
      ['POST', route, { video_time: 42.5, padding: { before_seconds: 0, after_seconds: 3 } }],
    ]);
    expect(saved.map((s) => s.filename)).toEqual(['Action_a7.mp4']);
    expect(await blobText(saved[0]!.file)).toBe('clip bytes');
    expect(said).toEqual(['success: Clip downloaded — check your Downloads folder']);
  });

  it.each([
    ["the server's message", { message: 'Action not found' }, undefined, 'error: Action not found'],
    ['the fallback', '', undefined, 'error: Failed to export video clip. Ensure a video is attached to this match.'],
    ["the row's own fallback", '', 'Failed to export action video', 'error: Failed to export action video'],
  ])('that fails tells %s', async (_case, body, failureText, told) => {
    server.on('POST', route, (_req, res) => (body ? sendJson(res, 404, body) : sendBytes(res, 500, '', 'text/plain')));
    const { env, said, saved } = setUp();
    await exportOneAction(request({ failureText }), env);
    expect(said).toEqual([told]);
    expect(saved).toEqual([]);
  });
});

describe('one action that cannot be exported', () => {
  it.each([
    ['a match without video', { match: { id: 'm1', video_url: null } }, 'warn: No video attached to this match. Export is unavailable.'],
    ['a match whose video is not known', { match: { id: 'm1' } }, 'warn: No video attached to this match. Export is unavailable.'],
    ['an action without a video position', { action: { id: 'a7', videoTime: Number.NaN } },
      "error: Can't export this clip — its video position couldn't be calculated. Try re-syncing this action."],
  ])('is refused for %s before anything is sent', async (_case, overrides, told) => {
    const host = installFakeHost('windows');
    const { env, said } = setUp({ hostExport: vi.fn() });
    await exportOneAction(request(overrides), env);
    expect(said).toEqual([told]);
    expect(env.hostExport).not.toHaveBeenCalled();
    expect(host.calls).toEqual([]);
    expect(server.requests).toEqual([]);
  });
});
