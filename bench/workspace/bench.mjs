// Workspace: the explorer tree at a realistic size and switching between two
// analysis tabs, in the desktop program's web view at 1280×800, driven by
// WebKitWebDriver, against the stand-in's large catalogue (five leagues of
// three editions of 300 matches beside the demo league).
//
// Usage: node bench/workspace/bench.mjs [rounds] (inside a virtual display;
// run.sh provides one). RS_BENCH_VERBOSE=1 prints every round on stderr.

import { startSession } from '../../e2e/desktop/driver.mjs';
import { startDevserver } from '../../e2e/support/devserver.mjs';
import { installPageTiming } from '../support/pageTiming.mjs';
import { installWorkspaceProbe } from './probe.mjs';

const ROUNDS = Number(process.argv[2] ?? process.env.RS_BENCH_ROUNDS ?? 5);
const SWITCHES = 10;
const SCROLL_STEP_PX = 40;
const SUPERADMIN = 'superadmin@demo.rallyscope.app';
const WINDOW = { width: 1280, height: 800 };
// A big league of the large catalogue and an edition of it that the start does not open.
const LARGE_LEAGUE = 'Polska Liga Siatkowki';
const ARCHIVE_YEAR = '2024-2025';
// Two scouted demo matches, the second the long one of over 2,000 touches.
const DEMO_LEAGUE = 'Lega Nazionale Pallavolo Femminile';
const ANALYSES = [
  { title: 'Pallavolo Lago Como vs Volley Aurora Milano', tab: 'Pallavolo Lag… – Volley Aurora…' },
  { title: 'Vesuvio Napoli Pallavolo vs Dolomiti Trento Volley', tab: 'Vesuvio Napol… – Dolomiti Tren…' },
];
const verbose = (...parts) => process.env.RS_BENCH_VERBOSE && console.error(...parts);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

async function call(session, source, ...args) {
  const result = await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     Promise.resolve().then(() => (${source})(...Array.prototype.slice.call(arguments, 0, -1)))
       .then(done, (error) => done({ error: String(error) + ' ' + ((error && error.stack) || '') }));`,
    args,
  );
  if (result && typeof result === 'object' && 'error' in result) throw new Error(result.error);
  return result;
}

async function waitFor(session, source, what, timeoutMs = 60_000, everyMs = 200) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await call(session, `() => { try { return (${source})(); } catch { return false; } }`);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`gave up waiting for ${what}`);
    await new Promise((done) => setTimeout(done, everyMs));
  }
}

async function measureTree(session) {
  const expand = [];
  const scroll = [];
  for (let round = 0; round < ROUNDS; round++) {
    const opened = await call(session, '(league, year) => window.__workspaceProbe.expandEdition(league, year)', LARGE_LEAGUE, ARCHIVE_YEAR);
    verbose('expand', JSON.stringify(opened));
    expand.push(opened);
    await call(session, '(step) => window.__workspaceProbe.startScroll(step)', SCROLL_STEP_PX);
    // Seldom, so the polls hardly load the page whose frames are timed.
    const done = await waitFor(session, '() => window.__workspaceProbe.scrolled()', 'the tree to scroll to its end', 300_000, 2_000);
    verbose('scroll', JSON.stringify(done));
    scroll.push(done);
  }
  return { expand, scroll };
}

async function measureSwitch(session) {
  await call(session, '(league, title) => window.__workspaceProbe.openLeague(league, title)', DEMO_LEAGUE, ANALYSES[0].title);
  for (const analysis of ANALYSES) await call(session, '(title) => window.__workspaceProbe.openAnalysis(title)', analysis.title);
  const times = [];
  for (let i = 0; i < SWITCHES; i++) {
    const target = ANALYSES[i % ANALYSES.length];
    const ms = await call(session, '(tab) => window.__workspaceProbe.switchTo(tab)', target.tab);
    verbose('switch to', target.tab, ms.toFixed(1));
    times.push(ms);
  }
  return times;
}

function report(method, rowCount, tree, switches) {
  const cell = (value) => (Number.isFinite(value) ? value.toFixed(1) : '-');
  const row = (measure, value, goal) => {
    const met = goal === null ? '' : value < goal ? 'met' : 'NOT met';
    console.log(measure.padEnd(60) + [cell(value), goal === null ? '-' : `< ${goal}`, met].map((x) => x.padStart(12)).join(''));
  };
  const worst = (list) => Math.max(...list.map((r) => r.worst));
  const over = (list) => `${list.reduce((n, r) => n + r.over50, 0)} of ${list.reduce((n, r) => n + r.counted, 0)}`;
  const [cold, ...warm] = tree.expand;
  console.log(`workspace at ${WINDOW.width}x${WINDOW.height} against the large catalogue: ${rowCount} tree rows at the start;` +
    ` jank measured by ${method}`);
  console.log('measure'.padEnd(60) + ['ms', 'goal ms', ''].map((x) => x.padStart(12)).join(''));
  row(`expand ${ARCHIVE_YEAR} of ${LARGE_LEAGUE} (first, with its fetch) to first paint`, cold.ms, null);
  row(`expand it again (cached) to first paint, median of ${warm.length}`, median(warm.map((r) => r.ms)), null);
  row('expanding: worst task', worst(tree.expand), 50);
  row(`scrolling the tree, ${SCROLL_STEP_PX} px a frame: worst task`, worst(tree.scroll), 50);
  row(`switch between two analysis tabs to first paint, median of ${switches.length}`, median(switches), 100);
  row('switch between two analysis tabs: slowest', Math.max(...switches), null);
  console.log(`the tree grew by ${tree.expand.map((r) => r.grewPx).join(', ')} px an expansion;` +
    ` scroll: ${tree.scroll.map((r) => `${r.steps} steps over ${r.scrollHeight} px`).join(', ')}`);
  console.log(`tasks over 50 ms: ${over(tree.expand)} while expanding, ${over(tree.scroll)} while scrolling` +
    ` (${ROUNDS} rounds each; counted ${method === 'gaps between animation frames' ? 'frame gaps' : 'long tasks'})`);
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
  const api = await startDevserver({ catalogue: 'large' });
  closers.push(() => api.dispose());
  const session = await startSession();
  closers.push(() => session.close());
  // A scroll through a long tree takes longer than the suites' script timeout.
  await session.command('POST', '/timeouts', { script: 300_000 });
  await session.setWindowRect(WINDOW);
  await session.storeTokens(await api.mintSession(SUPERADMIN));
  await session.navigate('rs-app://localhost/app/home');
  await waitFor(session, `() => document.querySelector('[role="tree"][aria-label="Leagues"] [role="treeitem"]')`, 'the explorer tree');
  await call(session, installPageTiming.toString());
  await call(session, installWorkspaceProbe.toString());
  const method = await call(session, '() => window.__workspaceProbe.method');
  const rowCount = await call(session, '() => window.__workspaceProbe.rowCount()');

  const tree = await measureTree(session);
  const switches = await measureSwitch(session);
  report(method, rowCount, tree, switches);
}

try {
  await main();
} finally {
  await cleanUp();
}
