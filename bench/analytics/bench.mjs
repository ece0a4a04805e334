// Analytics: the stand-in's answers for the full-season edition (thirty
// scouted matches) over HTTP, and the leaderboard of every player of that
// season rendered in the desktop program's web view (driven by
// WebKitWebDriver) and in Debian's Chromium, side by side in one run. The
// engines take turns round by round, so a passing load hits both.
//
// Usage: node bench/analytics/bench.mjs [rounds] (inside a virtual display;
// run.sh provides one). RS_BENCH_VERBOSE=1 prints every request and round on stderr.

import { loadavg } from 'node:os';

import { startSession } from '../../e2e/desktop/driver.mjs';
import { launchBrowser } from '../../e2e/support/browser.mjs';
import { API_BASE, startDevserver } from '../../e2e/support/devserver.mjs';
import { askStandIn, fullSeason, seasonEdition, seasonScouted } from '../../e2e/support/fullSeason.mjs';
import { serveWebUi } from '../../e2e/support/static.mjs';
import { installPageTiming } from '../support/pageTiming.mjs';
import { chromiumEngine, programEngine, waitIn } from './engines.mjs';
import { installAnalyticsProbe } from './probe.mjs';

const ROUNDS = Number(process.argv[2] ?? process.env.RS_BENCH_ROUNDS ?? 10);
const REQUESTS = 20;
const HTTP_GOAL_MS = 200;
const RENDER_GOAL_MS = 50;
// The most players the leaderboard API gives on one page.
const LARGEST_PAGE = 200;
const COACH = 'coach@demo.rallyscope.app';
const VIEWPORT = { width: 1400, height: 900 };
// Fewest actions a listed player needs, per skill, as the leaderboard screen asks.
const MIN_TOTAL = { serve: 10, reception: 10, attack: 15, attack_ra: 5, attack_ta: 5, block: 5, set: 20 };
// The rendered lists: the largest (the screen's first skill) and a short one to switch from.
const LONG_LIST = { skill: 'serve', label: 'Serve' };
const SHORT_LIST = { skill: 'set', label: 'Set' };
const verbose = (...parts) => process.env.RS_BENCH_VERBOSE && console.error(...parts);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

/** The screen's default leaderboard request for a skill: qualified players, first page. */
const leaderboardParams = (skill) => ({ skill, metric: 'efficiency', min_total: MIN_TOTAL[skill], min_matches: 3, limit: 50, page: 1 });

/** The leaderboard request of a skill, as [the name the report gives it, path, parameters]. */
const leaderboardRequest = (edition, skill) => [`leaderboard ${skill}`, `/analytics/league-editions/${edition.id}/leaderboard`, leaderboardParams(skill)];

/** Each request the views make by default. */
function defaultRequests(edition, [home, away]) {
  const team = (view) => [`team ${view}`, `/analytics/teams/${home.id}/${view}`, { edition_id: edition.id }];
  return [
    ...Object.keys(MIN_TOTAL).map((skill) => leaderboardRequest(edition, skill)),
    ['team-comparison serve', `/analytics/league-editions/${edition.id}/team-comparison`, { team_ids: `${home.id},${away.id}`, skill: 'serve' }],
    team('tactical'),
    team('contextual'),
    team('setter-start-distribution'),
    team('attack-zones'),
  ];
}

/** Milliseconds to the whole body of one GET, as the web client asks it. */
async function timedGet(accessToken, path, params) {
  const query = new URLSearchParams(Object.entries(params).map(([key, value]) => [key, String(value)]));
  const start = performance.now();
  const response = await fetch(`${API_BASE}${path}?${query}`, { headers: { authorization: `Bearer ${accessToken}` } });
  await response.arrayBuffer();
  const ms = performance.now() - start;
  if (!response.ok) throw new Error(`${path} -> HTTP ${response.status}`);
  return ms;
}

/** Per request: the first time it is asked (the stand-in may read the edition's scout files then), and the median of the next ones. */
async function measureHttp(accessToken, requests) {
  const figures = [];
  for (const [name, path, params] of requests) {
    const first = await timedGet(accessToken, path, params);
    const times = [];
    for (let i = 0; i < REQUESTS; i++) times.push(await timedGet(accessToken, path, params));
    verbose(name, first.toFixed(1), times.map((ms) => ms.toFixed(1)).join(' '));
    figures.push({ name, first, median: median(times) });
  }
  return figures;
}

/** How many players "All" lists for a skill, every one on one page. */
async function everyPlayer(accessToken, edition, skill) {
  const params = { ...leaderboardParams(skill), min_matches: 0, limit: LARGEST_PAGE };
  const answer = await askStandIn(accessToken, `/analytics/league-editions/${edition.id}/leaderboard`, params);
  if (answer.total > LARGEST_PAGE) throw new Error(`${answer.total} ${skill} players do not fit on one page of ${LARGEST_PAGE}`);
  return answer.total;
}

/** Opens the edition's analytics with the probe installed and the leaderboard's pages widened. */
async function openLeaderboard(engine, edition) {
  await engine.open(`/app/home/analytics/${edition.id}`);
  await waitIn(engine, `() => document.querySelector('section[aria-label="Leaderboard"] tbody tr.an-board__row')`, 'the leaderboard');
  await engine.call(installPageTiming.toString());
  await engine.call(installAnalyticsProbe.toString());
  await engine.call('(limit) => window.__analyticsProbe.widenPages(limit)', LARGEST_PAGE);
}

async function measureRender(engines, edition, counts) {
  const figures = Object.fromEntries(engines.map((engine) => [engine.name, { all: null, switches: [] }]));
  for (const engine of engines) {
    await openLeaderboard(engine, edition);
    figures[engine.name].all = await engine.call('(expected) => window.__analyticsProbe.showAll(expected)', counts.long);
    verbose(engine.name, 'All', figures[engine.name].all);
    // The short list once, so every round finds both lists cached.
    await engine.call('(label, expected) => window.__analyticsProbe.showSkill(label, expected)', SHORT_LIST.label, counts.short);
  }
  for (let round = 0; round < ROUNDS; round++) {
    for (let k = 0; k < engines.length; k++) {
      const engine = engines[(round + k) % engines.length];
      const times = await engine.call('(label, expected) => window.__analyticsProbe.showSkill(label, expected)', LONG_LIST.label, counts.long);
      verbose(engine.name, `${SHORT_LIST.label} -> ${LONG_LIST.label}`, times);
      figures[engine.name].switches.push(times);
      await engine.call('(label, expected) => window.__analyticsProbe.showSkill(label, expected)', SHORT_LIST.label, counts.short);
    }
  }
  return figures;
}

const cell = (value) => (Number.isFinite(value) ? value.toFixed(1) : '-');
const verdict = (value, goal) => (goal === null ? '' : value < goal ? 'met' : 'NOT met');

function reportHttp(season, cold, figures) {
  console.log(`stand-in answers for ${season.edition.league_name} ${season.edition.edition_year}:` +
    ` ${season.quality.matches_attributed} of ${season.quality.matches_total} matches scouted, ${season.teams.length} teams;` +
    ` team views for ${season.teams[0].name}, compared with ${season.teams[1].name}`);
  console.log('request (default parameters)'.padEnd(44) + ['first ms', `median ms`, 'goal ms', ''].map((x) => x.padStart(12)).join(''));
  console.log(`${cold.name}, the edition's first request`.padEnd(44) + cell(cold.ms).padStart(12) + '  (reads every scout file of the season)');
  for (const { name, first, median: ms } of figures) {
    console.log(name.padEnd(44) + [cell(first), cell(ms), `< ${HTTP_GOAL_MS}`, verdict(ms, HTTP_GOAL_MS)].map((x) => x.padStart(12)).join(''));
  }
  console.log(`first: the first time each request is made, once the edition's files are read;` +
    ` median: of the ${REQUESTS} that follow, over one kept-alive connection`);
}

function reportRender(figures, counts) {
  const [program, chromium] = ['program', 'Chromium'];
  const row = (measure, p, c, goal) => {
    const ratio = Number.isFinite(p) && Number.isFinite(c) && c > 0 ? (p / c).toFixed(2) : '-';
    console.log(measure.padEnd(62) + [cell(p), cell(c), ratio, goal === null ? '-' : `< ${goal}`, verdict(p, goal)].map((x) => x.padStart(13)).join(''));
  };
  const switches = (engine, part) => figures[engine].switches.map((times) => times[part]);
  console.log(`the leaderboard of every player ("All", one page of up to ${LARGEST_PAGE}): ${counts.long} ${LONG_LIST.skill} players,` +
    ` switched to from ${counts.short} ${SHORT_LIST.skill} players; viewport ${VIEWPORT.width}x${VIEWPORT.height};` +
    ` machine load ${loadavg()[0].toFixed(1)} (1-minute average)`);
  console.log('measure'.padEnd(62) + ['program ms', 'Chromium ms', 'ratio', 'goal ms', ''].map((x) => x.padStart(13)).join(''));
  row(`"All" pressed, with its request: the window filled with rows`, figures[program].all.firstScreen, figures[chromium].all.firstScreen, null);
  row(`"All" pressed, with its request: all ${counts.long} rows`, figures[program].all.everyRow, figures[chromium].all.everyRow, null);
  row(`${SHORT_LIST.label} to ${LONG_LIST.label}, cached: the window filled, median of ${ROUNDS}`,
    median(switches(program, 'firstScreen')), median(switches(chromium, 'firstScreen')), RENDER_GOAL_MS);
  row(`${SHORT_LIST.label} to ${LONG_LIST.label}, cached: the window filled, slowest`,
    Math.max(...switches(program, 'firstScreen')), Math.max(...switches(chromium, 'firstScreen')), null);
  row(`${SHORT_LIST.label} to ${LONG_LIST.label}, cached: all ${counts.long} rows, median`,
    median(switches(program, 'everyRow')), median(switches(chromium, 'everyRow')), null);
  console.log('each time runs from the press to the first paint after it: of the rows that reach the bottom of the window,' +
    ' and of the whole list, whose rows below the fold the board draws once the first screen is up');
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
  const web = await serveWebUi();
  closers.push(() => web.close());
  // The built UI talks to the stand-in's default port, in both engines.
  const api = await startDevserver({ corsOrigins: [web.origin] });
  closers.push(() => api.dispose());
  const tokens = await api.mintSession(COACH);
  // The stand-in reads the season's scout files the first time the edition is asked about.
  await seasonScouted(api.data).catch((error) => {
    throw new Error(`${error.message}; the stand-in said:\n${api.output()}`);
  });
  const [coldName, ...coldRequest] = leaderboardRequest(await seasonEdition(tokens.access_token), LONG_LIST.skill);
  const cold = { name: coldName, ms: await timedGet(tokens.access_token, ...coldRequest) };
  const season = await fullSeason(tokens.access_token);
  if (season.teams.length < 2) throw new Error('the season has fewer than two teams with scouted matches');

  const http = await measureHttp(tokens.access_token, defaultRequests(season.edition, season.teams));
  const counts = {
    long: await everyPlayer(tokens.access_token, season.edition, LONG_LIST.skill),
    short: await everyPlayer(tokens.access_token, season.edition, SHORT_LIST.skill),
  };

  const session = await startSession();
  closers.push(() => session.close());
  await session.setWindowRect(VIEWPORT);
  await session.storeTokens(tokens);

  const browser = await launchBrowser();
  closers.push(() => browser.close());
  const page = await (await browser.newContext({ viewport: VIEWPORT })).newPage();
  await page.goto(`${web.origin}/auth/login`);
  await page.evaluate((t) => {
    localStorage.setItem('rallyscope_token', t.access_token);
    localStorage.setItem('refresh_token', t.refresh_token);
  }, tokens);

  const render = await measureRender([programEngine(session), chromiumEngine(page, web.origin)], season.edition, counts);
  reportHttp(season, cold, http);
  reportRender(render, counts);
}

try {
  await main();
} finally {
  await cleanUp();
}
