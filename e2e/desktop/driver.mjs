// Drives the real Rallyscope binary through WebKitWebDriver, speaking plain
// W3C WebDriver over HTTP so the suite needs nothing beyond Node itself.

import { spawn } from 'node:child_process';
import { access, constants, readdir, readFile } from 'node:fs/promises';
import { basename, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { captureOutput, endGroup, freePort, makeUserDirs } from '../support/processes.mjs';
import { pressQuit, visibleWindows } from './direct-launch.mjs';

export const REPO_ROOT = fileURLToPath(new URL('../../', import.meta.url));

export const BINARY = resolve(REPO_ROOT, process.env.RS_BINARY ?? 'build/host/rallyscope');
export const WEBDRIVER = process.env.RS_WEBDRIVER ?? '/usr/bin/WebKitWebDriver';

// Kept below the per-test timeouts so a stuck page call reports itself as a
// script timeout instead of tripping the test runner's cancellation.
const SCRIPT_TIMEOUT_MS = 15_000;
const REQUEST_TIMEOUT_MS = 30_000;
const DRIVER_READY_MS = 10_000;
const SESSION_START_MS = 20_000;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class WebDriverError extends Error {
  constructor(method, path, status, value, output) {
    // The program's own stderr reaches us through the driver's, so it goes
    // along with the error.
    super(
      `${method} ${path} -> HTTP ${status}: ${value?.error ?? 'error'}: ${value?.message ?? ''}` +
        (output ? `\ndriver and program output:\n${output}` : ''),
    );
    this.status = status;
    this.error = value?.error;
  }
}

export class DesktopSession {
  #driver;
  #driverOutput;
  #base;
  #user;
  #programName;

  constructor({ driver, driverOutput, base, user, id, capabilities, binary }) {
    this.#driver = driver;
    // The kernel keeps the first 15 characters of a program's name.
    this.#programName = basename(binary).slice(0, 15);
    this.#driverOutput = driverOutput;
    this.#base = base;
    this.#user = user;
    this.id = id;
    this.capabilities = capabilities;
    this.dirs = user.dirs;
  }

  async #send(method, path, body) {
    const response = await fetch(this.#base + path, {
      method,
      headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(REQUEST_TIMEOUT_MS),
    });
    const text = await response.text();
    let parsed;
    try {
      parsed = JSON.parse(text);
    } catch {
      throw new Error(`${method} ${path} -> HTTP ${response.status}, not JSON: ${text.slice(0, 200)}`);
    }
    if (!response.ok) throw new WebDriverError(method, path, response.status, parsed.value, this.#driverOutput());
    return parsed.value;
  }

  command(method, path, body) {
    return this.#send(method, `/session/${this.id}${path}`, body);
  }

  title() {
    return this.command('GET', '/title');
  }

  windowRect() {
    return this.command('GET', '/window/rect');
  }

  setWindowRect(rect) {
    return this.command('POST', '/window/rect', rect);
  }

  navigate(url) {
    return this.command('POST', '/url', { url });
  }

  currentUrl() {
    return this.command('GET', '/url');
  }

  // W3C execute/async: the page script receives `args` followed by the
  // callback that finishes the call.
  executeAsync(script, args = []) {
    return this.command('POST', '/execute/async', { script, args });
  }

  // Calls the host through the page's own bridge object, the way the web UI
  // does. WebDriver can't carry an ArrayBuffer, so binary results are turned
  // into plain bytes in the page, with `kind` telling them apart from JSON.
  invoke(command, args) {
    return this.executeAsync(
      `const [command, args, hasArgs, done] = arguments;
       const host = window.__RS_HOST__;
       if (!host) { done({ ok: false, error: { missing: '__RS_HOST__' } }); return; }
       const call = hasArgs ? host.invoke(command, args) : host.invoke(command);
       call.then(
         (value) => value instanceof ArrayBuffer
           ? done({ ok: true, kind: 'ArrayBuffer',
                    value: { byteLength: value.byteLength, bytes: Array.from(new Uint8Array(value)) } })
           : done({ ok: true, kind: 'json', value }),
         // Anything but a plain string is a bug in the bridge; keep it visible.
         (error) => done({ ok: false,
                           error: typeof error === 'string' ? error : { notAString: typeof error, text: String(error) } }),
       );`,
      [command, args ?? null, args !== undefined],
    );
  }

  // Stores a session's tokens where the web UI keeps them after a sign-in.
  storeTokens({ access_token, refresh_token }) {
    return this.executeAsync(
      `const [access, refresh, done] = arguments;
       localStorage.setItem('rallyscope_token', access);
       localStorage.setItem('refresh_token', refresh);
       done(null);`,
      [access_token, refresh_token],
    );
  }

  // Posts straight to the bridge endpoint from the page, for bodies the
  // bridge object would never produce. `body` undefined sends no body.
  bridgeFetch(command, body) {
    return this.executeAsync(
      `const [command, body, hasBody, done] = arguments;
       fetch('/__rs_ipc__/' + encodeURIComponent(command),
             hasBody ? { method: 'POST', body } : { method: 'POST' })
         .then(async (response) => {
           const contentType = response.headers.get('content-type') ?? '';
           const result = { status: response.status, contentType };
           if (contentType.startsWith('application/octet-stream')) {
             result.bytes = Array.from(new Uint8Array(await response.arrayBuffer()));
           } else {
             result.text = await response.text();
           }
           done(result);
         }, (error) => done({ status: 0, text: String(error) }));`,
      [command, body ?? null, body !== undefined],
    );
  }

  // Polls a page expression until it is truthy, inside the page so one
  // WebDriver round trip covers the whole wait.
  waitInPage(expression, timeoutMs = 5_000) {
    return this.executeAsync(
      `const [timeoutMs, done] = arguments;
       const deadline = Date.now() + timeoutMs;
       const check = () => {
         let value;
         try { value = (${expression}); } catch (error) { value = undefined; }
         if (value || Date.now() > deadline) done(value ?? null);
         else setTimeout(check, 25);
       };
       check();`,
      [timeoutMs],
    );
  }

  // The processes of the program this session started (the one the driver
  // launched, and any it started itself, such as a relaunched instance): they
  // share the driver's process group. Zombies count as gone.
  async programPids() {
    const pids = [];
    for (const entry of await readdir('/proc')) {
      if (!/^\d+$/.test(entry)) continue;
      let stat;
      try {
        stat = await readFile(`/proc/${entry}/stat`, 'utf8');
      } catch {
        continue; // gone meanwhile
      }
      // "pid (comm) state ppid pgrp ...": comm may hold spaces, so split after it.
      const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const [state, , pgrp] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (comm === this.#programName && state !== 'Z' && Number(pgrp) === this.#driver.pid) pids.push(Number(entry));
    }
    return pids.sort((a, b) => a - b);
  }

  // Quits the way a user does, with Ctrl+Q on the window, then ends the
  // session. A program that is only killed never writes what the web view
  // keeps in local storage, so a restart that must find it quits this way.
  async quit(timeoutMs = 15_000) {
    const deadline = Date.now() + timeoutMs;
    const [pid] = await this.programPids();
    let windows = [];
    while (pid && (windows = await visibleWindows(pid)).length === 0) {
      if (Date.now() > deadline) throw new Error(`no visible window of the program within ${timeoutMs} ms`);
      await sleep(100);
    }
    await pressQuit(windows[0]);
    while ((await this.programPids()).includes(pid)) {
      if (Date.now() > deadline) throw new Error(`the program did not end within ${timeoutMs} ms of Ctrl+Q`);
      await sleep(50);
    }
    await this.close();
  }

  async close() {
    try {
      // WebKitWebDriver answers this DELETE with "no such window" although
      // the session does end and the program exits.
      await this.command('DELETE', '');
    } catch {
      // Whatever the driver says, the group kill below finishes the job.
    }
    await endGroup(this.#driver);
    await this.#user.remove();
  }
}

async function waitForDriver(base, driver, output) {
  const deadline = Date.now() + DRIVER_READY_MS;
  while (Date.now() < deadline) {
    if (driver.exitCode !== null || driver.signalCode !== null) {
      throw new Error(`WebKitWebDriver exited early (${driver.exitCode ?? driver.signalCode}):\n${output()}`);
    }
    try {
      const response = await fetch(`${base}/status`, { signal: AbortSignal.timeout(1_000) });
      if (response.ok) {
        const { value } = await response.json();
        if (value?.ready) return;
      }
    } catch {
      // Not listening yet.
    }
    await sleep(50);
  }
  throw new Error(`WebKitWebDriver did not answer /status within ${DRIVER_READY_MS} ms:\n${output()}`);
}

// `env` adds to the program's environment (it inherits the driver's);
// `binary` starts another copy of the program instead of the built one;
// `user` (from makeUserDirs) runs it on folders an earlier run used, as a
// restart does: the caller owns them, so closing the session leaves them.
export async function startSession({ env = {}, binary = BINARY, user: kept } = {}) {
  await access(binary, constants.X_OK).catch(() => {
    throw new Error(`${binary} is not built (ninja -C build/host rallyscope)`);
  });
  const user = kept ? { ...kept, env: { ...kept.env }, remove: async () => undefined } : await makeUserDirs();
  Object.assign(user.env, env);
  let driver;
  let output = () => '';
  try {
    const port = await freePort();
    const base = `http://127.0.0.1:${port}`;
    driver = spawn(WEBDRIVER, [`--port=${port}`], {
      env: user.env,
      stdio: ['ignore', 'pipe', 'pipe'],
      // Own process group, so cleanup can reach the program the driver starts.
      detached: true,
    });
    output = captureOutput(driver);
    const spawnFailed = new Promise((_, fail) => driver.once('error', fail));
    await Promise.race([waitForDriver(base, driver, output), spawnFailed]);
    spawnFailed.catch(() => undefined);

    let response;
    try {
      response = await fetch(`${base}/session`, {
        method: 'POST',
        headers: { 'content-type': 'application/json; charset=utf-8' },
        body: JSON.stringify({
          capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
        }),
        signal: AbortSignal.timeout(SESSION_START_MS),
      });
    } catch (error) {
      // WebKitWebDriver keeps waiting when the program dies before it allows
      // automation, so a crash at startup looks like this timeout.
      throw new Error(`no session from ${binary} within ${SESSION_START_MS} ms (${error.message})\n${output()}`);
    }
    const { value } = await response.json();
    if (!response.ok || !value?.sessionId) {
      throw new Error(`could not start a session with ${binary}: ${JSON.stringify(value)}\n${output()}`);
    }
    const session = new DesktopSession({
      driver,
      driverOutput: output,
      base,
      user,
      id: value.sessionId,
      capabilities: value.capabilities,
      binary,
    });
    await session.command('POST', '/timeouts', { script: SCRIPT_TIMEOUT_MS });
    return session;
  } catch (error) {
    if (driver) await endGroup(driver);
    await user.remove();
    throw error;
  }
}
