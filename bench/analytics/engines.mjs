// One way to call into a page, whichever engine shows it: the desktop
// program's web view through WebKitWebDriver, or Chromium through
// playwright-core. `call` runs a function's source with `args` and answers its
// (awaited) result; an error inside the page comes back as a thrown Error.

function failed(name, result) {
  return result && typeof result === 'object' && 'error' in result ? new Error(`${name}: ${result.error}`) : null;
}

export function programEngine(session) {
  const name = 'program';
  return {
    name,
    open: (path) => session.navigate(`rs-app://localhost${path}`),
    async call(source, ...args) {
      const result = await session.executeAsync(
        `const done = arguments[arguments.length - 1];
         Promise.resolve().then(() => (${source})(...Array.prototype.slice.call(arguments, 0, -1)))
           .then(done, (error) => done({ error: String(error) + ' ' + ((error && error.stack) || '') }));`,
        args,
      );
      const error = failed(name, result);
      if (error) throw error;
      return result;
    },
  };
}

export function chromiumEngine(page, origin) {
  const name = 'Chromium';
  return {
    name,
    open: (path) => page.goto(`${origin}${path}`),
    async call(source, ...args) {
      const result = await page.evaluate(`Promise.resolve().then(() => (${source})(...${JSON.stringify(args)}))
        .catch((error) => ({ error: String(error) + ' ' + ((error && error.stack) || '') }))`);
      const error = failed(name, result);
      if (error) throw error;
      return result;
    },
  };
}

/** Polls the page every `everyMs` until `source` answers something truthy. */
export async function waitIn(engine, source, what, timeoutMs = 60_000, everyMs = 200) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await engine.call(`() => { try { return (${source})(); } catch { return false; } }`).catch(() => false);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${engine.name}: gave up waiting for ${what}`);
    await new Promise((done) => setTimeout(done, everyMs));
  }
}
