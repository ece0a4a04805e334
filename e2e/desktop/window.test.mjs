// The real program under WebKitWebDriver: its window, its private origin and
// the command bridge the web UI depends on.

import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, beforeEach, describe, it } from 'node:test';

import { startSession } from './driver.mjs';

const TEST_TIMEOUT = { timeout: 30_000 };
const MAX_CHUNK = 64 * 1024 * 1024;

// Bytes that a text or UTF-8 round trip would mangle: NULs, 0xFF, and a
// spread of high bytes, with an odd length so nothing lines up by accident.
function clipBytes(size) {
  const bytes = Buffer.alloc(size);
  for (let i = 0; i < size; i++) bytes[i] = (i * 151 + 7) & 0xff;
  for (const at of [0, 65_530, size - 10]) bytes[at] = 0x00;
  for (const at of [65_540, size - 1]) bytes[at] = 0xff;
  return bytes;
}

async function waitForHost(session, command, wanted, timeoutMs = 5_000) {
  const deadline = Date.now() + timeoutMs;
  let last;
  do {
    last = await session.invoke(command);
    if (last.ok && last.value === wanted) return last;
    await new Promise((done) => setTimeout(done, 100));
  } while (Date.now() < deadline);
  return last;
}

describe('Rallyscope driven by WebKitWebDriver', { timeout: 180_000 }, () => {
  let session;
  let startupError;
  let clipPath;
  let clip;

  before(
    async () => {
      try {
        assert.ok(process.env.DISPLAY, 'no DISPLAY: run the suite under xvfb-run');
        session = await startSession();
        clip = clipBytes(70_001);
        clipPath = join(session.dirs.root, 'clip.bin');
        await writeFile(clipPath, clip);
      } catch (error) {
        // node:test only says "failed running before hook"; the tests below
        // rethrow this so the real cause shows up in the report.
        startupError = error;
      }
    },
    { timeout: 60_000 },
  );

  beforeEach(() => {
    if (startupError) throw startupError;
  });

  after(() => session?.close(), { timeout: 30_000 });

  it('the page reveals the window it was created hidden in', TEST_TIMEOUT, async () => {
    // With fresh config folders there is no saved state that could show the
    // window, so only the page's first render can have done it.
    assert.deepEqual(await waitForHost(session, 'plugin:window|is_visible', true), {
      ok: true,
      kind: 'json',
      value: true,
    });
  });

  it('opens a 1280x800 window titled Rallyscope', TEST_TIMEOUT, async () => {
    assert.equal(await session.title(), 'Rallyscope');
    assert.deepEqual(await session.invoke('plugin:window|title'), { ok: true, kind: 'json', value: 'Rallyscope' });
    const rect = await session.windowRect();
    assert.deepEqual({ width: rect.width, height: rect.height }, { width: 1280, height: 800 });
    assert.deepEqual(await session.invoke('plugin:window|outer_size'), {
      ok: true,
      kind: 'json',
      value: { width: 1280, height: 800 },
    });
  });

  it('will not shrink below 1024x600', TEST_TIMEOUT, async () => {
    try {
      const rect = await session.setWindowRect({ width: 800, height: 500 });
      assert.deepEqual({ width: rect.width, height: rect.height }, { width: 1024, height: 600 });
      assert.deepEqual(await session.invoke('plugin:window|outer_size'), {
        ok: true,
        kind: 'json',
        value: { width: 1024, height: 600 },
      });
    } finally {
      await session.setWindowRect({ width: 1280, height: 800 });
    }
  });

  describe('serves the web UI for deep client routes', () => {
    for (const route of ['/app/home', '/app/matches/7/rallies']) {
      it(route, TEST_TIMEOUT, async () => {
        await session.navigate(`rs-app://localhost${route}`);
        // The single page loads for the deep route; signed out, its router then
        // sends the user to the sign-in screen.
        const shown = await session.waitInPage(
          `location.pathname === '/auth/login' && document.body.textContent.includes('Sign in to Rallyscope') && location.pathname`,
          10_000,
        );
        assert.equal(shown, '/auth/login', 'the web UI never rendered for the deep route');
        assert.equal(await session.title(), 'Rallyscope');
        // Bridge calls go to the page's origin, not its path, so they must
        // keep working from any route.
        assert.deepEqual(await session.invoke('get_platform'), { ok: true, kind: 'json', value: 'linux' });
      });
    }
  });

  it('reports the same platform through the bridge and the page global', TEST_TIMEOUT, async () => {
    assert.deepEqual(await session.invoke('get_platform'), { ok: true, kind: 'json', value: 'linux' });
    const fromPage = await session.executeAsync('arguments[0](window.__RS_PLATFORM__ ?? null)');
    assert.equal(fromPage, 'linux');
  });

  describe('read_file_chunk hands over raw bytes as an ArrayBuffer', () => {
    const cases = [
      { name: 'interior slice across a 64 KiB boundary', offset: () => 65_520, length: () => 40 },
      { name: 'largest allowed length reads the whole file', offset: () => 0, length: () => MAX_CHUNK },
      { name: 'slice past the end comes back shorter', offset: () => clip.length - 10, length: () => 64 },
      { name: 'offset at the end gives no bytes', offset: () => clip.length, length: () => 16 },
    ];
    for (const c of cases) {
      it(c.name, TEST_TIMEOUT, async () => {
        const offset = c.offset();
        const length = c.length();
        const expected = clip.subarray(offset, Math.min(offset + length, clip.length));
        const result = await session.invoke('read_file_chunk', { path: clipPath, offset, length });
        assert.equal(result.ok, true, `rejected: ${JSON.stringify(result.error)}`);
        assert.equal(result.kind, 'ArrayBuffer');
        assert.equal(result.value.byteLength, expected.length);
        assert.deepEqual(Buffer.from(result.value.bytes), expected);
      });
    }
  });

  it('file_size and read_file_as_base64 agree with the bytes on disk', TEST_TIMEOUT, async () => {
    assert.deepEqual(await session.invoke('file_size', { path: clipPath }), {
      ok: true,
      kind: 'json',
      value: clip.length,
    });
    assert.deepEqual(await session.invoke('read_file_as_base64', { path: clipPath }), {
      ok: true,
      kind: 'json',
      value: clip.toString('base64'),
    });
  });

  describe('rejects bad bridge calls with exact texts', () => {
    // `body` is what goes on the wire; cases with `args` also go through the
    // page's bridge object, which must hand the text over as a plain string.
    const cases = [
      {
        name: 'body that is not JSON',
        command: 'get_platform',
        body: () => '{"path": ',
        error: 'invalid args for command `get_platform`: the arguments are not valid JSON',
      },
      {
        name: 'unknown command',
        command: 'no_such_command',
        error: 'Command no_such_command not found',
      },
      {
        name: 'plug-in command outside the capability set',
        command: 'plugin:window|close',
        error: 'Command plugin:window|close not allowed by ACL',
      },
      {
        name: 'number where a string belongs',
        command: 'file_size',
        args: () => ({ path: 5 }),
        error: 'invalid args `path` for command `file_size`: invalid type: integer `5`, expected a string',
      },
      {
        name: 'negative offset',
        command: 'read_file_chunk',
        args: () => ({ path: clipPath, offset: -1, length: 4 }),
        error: 'invalid args `offset` for command `read_file_chunk`: invalid value: integer `-1`, expected u64',
      },
      {
        name: 'missing key',
        command: 'read_file_chunk',
        args: () => ({ path: clipPath, offset: 0 }),
        error: 'command read_file_chunk missing required key length',
      },
      {
        name: 'zero-length chunk',
        command: 'read_file_chunk',
        args: () => ({ path: clipPath, offset: 0, length: 0 }),
        error: 'chunk length 0 out of range',
      },
      {
        name: 'chunk one byte over the limit',
        command: 'read_file_chunk',
        args: () => ({ path: clipPath, offset: 0, length: MAX_CHUNK + 1 }),
        error: `chunk length ${MAX_CHUNK + 1} out of range`,
      },
    ];

    for (const c of cases) {
      it(c.name, TEST_TIMEOUT, async () => {
        const args = c.args?.();
        const body = c.body?.() ?? (args === undefined ? undefined : JSON.stringify(args));
        const reply = await session.bridgeFetch(c.command, body);
        assert.notEqual(reply.status, 200, `accepted: ${JSON.stringify(reply)}`);
        assert.match(reply.contentType, /^text\/plain\b/);
        assert.equal(reply.text, c.error);
        if (!c.body) assert.deepEqual(await session.invoke(c.command, args), { ok: false, error: c.error });
      });
    }

    it('and keeps running afterwards', TEST_TIMEOUT, async () => {
      assert.deepEqual(await session.invoke('get_platform'), { ok: true, kind: 'json', value: 'linux' });
      // The refused close must not have closed anything either.
      assert.deepEqual(await session.invoke('plugin:window|is_visible'), { ok: true, kind: 'json', value: true });
    });
  });
});
