// Data panel: how fast the analysis panel works on the stand-in's long demo
// match, in the desktop program's web view (driven by WebKitWebDriver) and in
// Debian's Chromium, side by side in one run. Compute figures run the panel's
// own pure modules, bundled, inside each page; UI figures drive the real
// panel. The engines take turns round by round, so a passing load hits both.
//
// Usage: node bench/data-panel/bench.mjs [rounds] (inside a virtual display;
// run.sh provides one). RS_BENCH_VERBOSE=1 prints every round on stderr.

import { mkdir } from 'node:fs/promises';
import { resolve } from 'node:path';

import { startSession } from '../../e2e/desktop/driver.mjs';
import { launchBrowser } from '../../e2e/support/browser.mjs';
import { API_BASE, REPO_ROOT, startDevserver } from '../../e2e/support/devserver.mjs';
import { serveWebUi } from '../../e2e/support/static.mjs';
import { bundleComputeScript } from './bundle.mjs';
import { findLongMatch, MIN_ACTIONS } from './longMatch.mjs';
import { installPageTiming } from '../support/pageTiming.mjs';
import { installPanelProbe } from './probe.mjs';

const ROUNDS = Number(process.argv[2] ?? process.env.RS_BENCH_ROUNDS ?? 7);
const SCROLL_ROUNDS = 3;
const SCROLL_STEP_PX = 40;
const COACH = 'coach@demo.rallyscope.app';
const VIEWPORT = { width: 1400, height: 900 };
const OUT = resolve(REPO_ROOT, 'build/bench/data-panel');
const verbose = (...parts) => process.env.RS_BENCH_VERBOSE && console.error(...parts);

// Every skill the stand-in knows: the search answer holds every touch.
const ALL_SKILLS = ['service', 'reception', 'set', 'attack', 'block', 'dig', 'freeball'];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

// One way to call into a page, whichever engine shows it: `call` is a
// function's source, run with `args`, its (awaited) result answered.
function programPage(session) {
  return {
    name: 'program',
    call: (source, ...args) =>
      session.executeAsync(
        `const done = arguments[arguments.length - 1];
         Promise.resolve().then(() => (${source})(...Array.prototype.slice.call(arguments, 0, -1)))
           .then(done, (error) => done({ error: String(error) + ' ' + ((error && error.stack) || '') }));`,
        args,
      ),
    script: (text) => session.command('POST', '/execute/sync', { script: `${text}\nreturn true;`, args: [] }),
    open: (path) => session.navigate(`rs-app://localhost${path}`),
  };
}

function chromiumPage(page, origin) {
  return {
    name: 'Chromium',
    call: (source, ...args) =>
      page.evaluate(`Promise.resolve().then(() => (${source})(...${JSON.stringify(args)}))
        .catch((error) => ({ error: String(error) + ' ' + ((error && error.stack) || '') }))`),
    script: (text) => page.evaluate(text),
    open: (path) => page.goto(`${origin}${path}`),
  };
}

async function call(engine, source, ...args) {
  const result = await engine.call(source, ...args);
  if (result && typeof result === 'object' && 'error' in result) throw new Error(`${engine.name}: ${result.error}`);
  return result;
}

/** Polls the page every `everyMs` until `source` answers something truthy. */
async function waitIn(engine, source, what, timeoutMs = 60_000, everyMs = 200) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await engine.call(`() => { try { return (${source})(); } catch { return false; } }`);
    if (value && !value.error) return value;
    if (Date.now() > deadline) throw new Error(`${engine.name}: gave up waiting for ${what}`);
    await new Promise((done) => setTimeout(done, everyMs));
  }
}

async function searchAll(accessToken, matchId) {
  const response = await fetch(`${API_BASE}/matches/${matchId}/scout/actions/search`, {
    method: 'POST',
    headers: { authorization: `Bearer ${accessToken}`, 'content-type': 'application/json' },
    body: JSON.stringify({ skills: ALL_SKILLS }),
  });
  if (!response.ok) throw new Error(`search -> HTTP ${response.status}`);
  return (await response.json()).data;
}

async function measureCompute(engines, script, input) {
  const figures = {};
  for (const engine of engines) {
    await engine.script(script);
    const loaded = await call(engine, '(input) => window.__panelCompute.load(input)', input);
    verbose(engine.name, 'loaded', JSON.stringify(loaded));
  }
  const measures = await call(engines[0], '() => window.__panelCompute.measures');
  for (const measure of measures) {
    for (const engine of engines) {
      const result = await call(engine, '(name) => window.__panelCompute.run(name)', measure);
      verbose(engine.name, measure, JSON.stringify(result));
      (figures[measure] ??= {})[engine.name] = result.median;
    }
  }
  return figures;
}

/** Opens the match in every engine, with the probe installed. */
async function openMatch(engines, long) {
  for (const engine of engines) {
    await engine.open(`/app/home/m/${long.match.id}`);
    await waitIn(engine, `() => document.querySelector('[role="tab"]')`, 'the data panel');
    await call(engine, installPageTiming.toString());
    await call(engine, installPanelProbe.toString());
  }
}

async function measureUi(engines, long) {
  // Each set shown once first, so the rounds find its data cached.
  for (const engine of engines) {
    for (const set of long.sets) {
      await call(engine, '(tab, points) => window.__panelProbe.show(tab, points)', set.tab, set.points);
    }
  }
  const { target } = long;
  const other = long.sets.find((set) => set !== target);
  const open = Object.fromEntries(engines.map((engine) => [engine.name, []]));
  for (let round = 0; round < ROUNDS; round++) {
    for (let k = 0; k < engines.length; k++) {
      const engine = engines[(round + k) % engines.length];
      await call(engine, '(tab, points) => window.__panelProbe.show(tab, points)', other.tab, other.points);
      const ms = await call(engine, '(tab, points) => window.__panelProbe.openSet(tab, points)', target.tab, target.points);
      verbose(engine.name, 'open set', ms.toFixed(1));
      open[engine.name].push(ms);
    }
  }
  const scroll = Object.fromEntries(engines.map((engine) => [engine.name, []]));
  for (let round = 0; round < SCROLL_ROUNDS; round++) {
    for (let k = 0; k < engines.length; k++) {
      const engine = engines[(round + k) % engines.length];
      const expand = await call(engine, '(actions) => window.__panelProbe.expandAll(actions)', target.actions.length);
      await call(engine, '(step) => window.__panelProbe.startScroll(step)', SCROLL_STEP_PX);
      // Seldom, so the polls hardly load the page whose frames are timed.
      const scrolled = await waitIn(engine, '() => window.__panelProbe.scrolled()', 'the scroll to reach the bottom', 300_000, 2_000);
      await call(engine, '() => window.__panelProbe.collapseAll()');
      const result = { expandMs: expand.expandMs, expand, scroll: scrolled };
      verbose(engine.name, 'expand and scroll', JSON.stringify(result));
      scroll[engine.name].push(result);
    }
  }
  return { open, scroll };
}

function report(long, compute, ui) {
  const [program, chromium] = ['program', 'Chromium'];
  const cell = (value) => (Number.isFinite(value) ? value.toFixed(1) : '-');
  const row = (measure, p, c, goal) => {
    const ratio = Number.isFinite(p) && Number.isFinite(c) && c > 0 ? (p / c).toFixed(2) : '-';
    const met = goal === null ? '' : p < goal ? 'met' : 'NOT met';
    console.log(measure.padEnd(52) + [cell(p), cell(c), ratio, goal === null ? '-' : `< ${goal}`, met].map((x) => x.padStart(13)).join(''));
  };
  const actions = long.actions.length;
  console.log(`data panel on ${long.match.home_team_name} vs ${long.match.away_team_name} (${long.match.round ?? 'no round'}):` +
    ` ${long.sets.length} sets, ${actions} actions; set tab measured: ${long.target.tab}, ${long.target.points} points,` +
    ` ${long.target.actions.length} actions`);
  if (actions < MIN_ACTIONS) console.log(`NOTE: the stand-in's longest match has ${actions} actions, fewer than the ${MIN_ACTIONS} wanted`);
  console.log('measure'.padEnd(52) + ['program ms', 'Chromium ms', 'ratio', 'goal ms', ''].map((x) => x.padStart(13)).join(''));
  const figure = (name, engine) => compute[name]?.[engine];
  row(`apply a filter, compute only (${actions} actions)`, figure('filter', program), figure('filter', chromium), 16);
  row('match statistics + players table from raw actions', figure('stats', program), figure('stats', chromium), 16);
  row(`open a set tab (${long.target.points} points) to first paint`, median(ui.open[program]), median(ui.open[chromium]), 100);
  const worst = (engine, phase) => Math.max(...ui.scroll[engine].map((r) => r[phase].longestGap));
  const expandMs = (engine) => median(ui.scroll[engine].map((r) => r.expandMs));
  row(`expand all (${long.target.actions.length} action rows) to first paint`, expandMs(program), expandMs(chromium), null);
  row('expand all: longest gap between frames', worst(program, 'expand'), worst(chromium, 'expand'), 50);
  row(`scroll through, ${SCROLL_STEP_PX} px a frame: longest gap`, worst(program, 'scroll'), worst(chromium, 'scroll'), 50);
  const over = (engine) => {
    const rounds = ui.scroll[engine].map((r) => r.scroll);
    return `${rounds.reduce((n, r) => n + r.gapsOver50, 0)} of ${rounds.reduce((n, r) => n + r.gaps, 0)}`;
  };
  console.log(`scroll frame gaps over 50 ms: ${over(program)} in the program, ${over(chromium)} in Chromium`);
  const tasks = ui.scroll[chromium].flatMap((r) => [r.expand.longestTask, r.scroll.longestTask]).filter((t) => t !== null);
  console.log(`compute: median per run over ${25} timed batches after warm-up; open a set tab: median of ${ROUNDS} rounds;` +
    ` expand and scroll: worst of ${SCROLL_ROUNDS} rounds`);
  console.log('jank is the longest gap between animation frames in both engines (WebKit reports no long tasks);' +
    ` Chromium's longest long task over the same rounds: ${tasks.length ? `${Math.max(...tasks).toFixed(1)} ms` : 'none over 50 ms'}`);
}

// Everything started is ended, in reverse, also when the run is interrupted.
const closers = [];
async function cleanUp() {
  while (closers.length) await closers.pop()().catch((error) => console.error(`cleanup: ${error.message}`));
}
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => cleanUp().finally(() => process.exit(130)));
}

async function main() {
  await mkdir(OUT, { recursive: true });
  const script = await bundleComputeScript(resolve(OUT, 'compute.js'));
  const web = await serveWebUi();
  closers.push(() => web.close());
  // The built UI talks to the stand-in's default port, in both engines.
  const api = await startDevserver({ corsOrigins: [web.origin] });
  closers.push(() => api.dispose());
  const tokens = await api.mintSession(COACH);
  const long = await findLongMatch(tokens.access_token);
  const found = await searchAll(tokens.access_token, long.match.id);

  const session = await startSession();
  closers.push(() => session.close());
  // Expanding and scrolling a long set takes longer than the suites' script timeout.
  await session.command('POST', '/timeouts', { script: 300_000 });
  await session.setWindowRect(VIEWPORT);
  await session.storeTokens(tokens);

  const browser = await launchBrowser();
  closers.push(() => browser.close());
  const page = await (await browser.newContext({ viewport: VIEWPORT })).newPage();
  page.setDefaultTimeout(300_000);
  await page.goto(`${web.origin}/auth/login`);
  await page.evaluate((t) => {
    localStorage.setItem('rallyscope_token', t.access_token);
    localStorage.setItem('refresh_token', t.refresh_token);
  }, tokens);

  const engines = [programPage(session), chromiumPage(page, web.origin)];
  await openMatch(engines, long);
  const compute = await measureCompute(engines, script, { sets: long.sets.map((set) => set.actions), found });
  const ui = await measureUi(engines, long);
  report(long, compute, ui);
}

try {
  await main();
} finally {
  await cleanUp();
}
