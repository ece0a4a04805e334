// Click to frame: how long a seek takes to put the frame at the target on the
// screen, in the desktop program (from its local video server, streamed from
// the stand-in's object store, and from nginx) and in Debian's Chromium
// (from the stand-in), all in one run. The cases take turns seek by seek, so
// a passing load on the machine hits each alike.
//
// Usage: node bench/click-to-frame/bench.mjs <video file> [seeks]
// (inside a virtual display; run.sh prepares the file and the display).
// RS_BENCH_VERBOSE=1 prints every seek's result on stderr.

import { spawn } from 'node:child_process';
import { copyFile, link, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { userInfo } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

import { startSession } from '../../e2e/desktop/driver.mjs';
import { launchBrowser } from '../../e2e/support/browser.mjs';
import { REPO_ROOT } from '../../e2e/support/devserver.mjs';
import { captureOutput, endGroup, freePort } from '../../e2e/support/processes.mjs';
import { installProbe } from './probe.mjs';

const [, , videoArg, seeksArg] = process.argv;
const SEEKS = Number(seeksArg ?? process.env.RS_BENCH_SEEKS ?? 50);
const WARM_UP_SEEKS = 2;
const SEED = 20240611;
const FPS = 50;
// How far from the target a presented frame's media time may be (see probe.mjs).
const TOLERANCE_FRAMES = 3;
// The file's keyframe interval, in frames (run.sh: -g 100).
const KEYFRAME_FRAMES = 100;
// Goals: the local copy's median, and its ratio to Chromium's.
const GOAL_MEDIAN_MS = 150;
const GOAL_RATIO = 1;

if (!videoArg) {
  console.error('usage: node bench/click-to-frame/bench.mjs <video file> [seeks]');
  process.exit(2);
}
const video = resolve(videoArg);
const name = basename(video);
const scratch = join(dirname(video), 'run');

// A small seeded generator (mulberry32), so every run and every case seeks to
// the same frames.
function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Targets in the middle of a frame, so which frame is "at the target" is never
// a question of rounding; none in the first or last second.
function seekTargets(count, duration, seed) {
  const random = seededRandom(seed);
  const frames = Math.floor((duration - 2) * FPS);
  return Array.from({ length: count }, () => (FPS + Math.floor(random() * frames) + 0.5) / FPS);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  if (sorted.length === 0) return NaN;
  // Nearest rank.
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

const ms = (value) => (Number.isFinite(value) ? value.toFixed(1) : '-');

// Least squares line of seek time against the frames decoded after the
// keyframe: what a seek costs at a keyframe, and per frame after it.
function decodeFit(samples) {
  const n = samples.length;
  const meanX = samples.reduce((sum, s) => sum + s.frames, 0) / n;
  const meanY = samples.reduce((sum, s) => sum + s.ms, 0) / n;
  let sxy = 0;
  let sxx = 0;
  for (const s of samples) {
    sxy += (s.frames - meanX) * (s.ms - meanY);
    sxx += (s.frames - meanX) ** 2;
  }
  const perFrame = sxx > 0 ? sxy / sxx : NaN;
  return { fixed: meanY - perFrame * meanX, perFrame };
}

// A hard link where the folders share a file system, else a copy: each server
// reads its own folder, none of them follows links out of it.
async function placeFile(folder) {
  await mkdir(folder, { recursive: true });
  const target = join(folder, name);
  await link(video, target).catch(() => copyFile(video, target));
}

// The stand-in on a port of the system's choosing (so a running end-to-end
// suite's stand-in on the default port is left alone), with the file in its
// object store. Its /assets/ paths need no signature.
async function startStandIn() {
  const data = await mkdtemp(join(scratch, 'stand-in-'));
  const devserver = resolve(REPO_ROOT, 'devserver');
  const child = spawn(process.execPath,
    [resolve(devserver, 'node_modules/tsx/dist/cli.mjs'), 'src/main.ts', '--port', '0', '--data', data, '--log-level', 'warn'],
    { cwd: devserver, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  const output = captureOutput(child);
  const ready = await new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`the stand-in did not start:\n${output()}`)), 60_000);
    child.once('exit', (code) => fail(new Error(`the stand-in exited (${code}):\n${output()}`)));
    createInterface({ input: child.stdout }).on('line', (line) => {
      if (!line.startsWith('{')) return;
      try {
        const parsed = JSON.parse(line);
        if (parsed.ready) {
          clearTimeout(timer);
          done(parsed);
        }
      } catch {
        // a log line that happens to start with a brace
      }
    });
  });
  await placeFile(join(data, 'store', 'videos'));
  return {
    url: `${ready.url}/assets/videos/${encodeURIComponent(name)}`,
    async close() {
      await endGroup(child, 5_000);
      await rm(data, { recursive: true, force: true });
    },
  };
}

// nginx as a plain static server in front of the file's own folder, as the
// video server bench configures it. nginx cannot take a port from the system,
// so a free one is asked for and tried until one binds.
async function startNginx() {
  const prefix = await mkdtemp(join(scratch, 'nginx-'));
  await mkdir(join(prefix, 'tmp'));
  // As root, nginx would hand its workers to "nobody", who cannot read the file.
  const user = process.getuid() === 0 ? `user ${userInfo().username};` : '';
  // Debian's build puts these under /var/lib/nginx, which a user may not write.
  const temporaryFolders = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
    .map((kind) => `${kind}_temp_path ${prefix}/tmp/${kind};`)
    .join('\n  ');
  for (let attempt = 0; attempt < 10; attempt++) {
    const port = await freePort();
    await writeFile(join(prefix, 'nginx.conf'), `${user}
daemon off;
worker_processes 2;
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  types { video/mp4 mp4; }
  ${temporaryFolders}
  server {
    listen 127.0.0.1:${port};
    root ${dirname(video)};
  }
}
`);
    const child = spawn('nginx', ['-p', prefix, '-c', join(prefix, 'nginx.conf'), '-e', join(prefix, 'error.log')],
      { stdio: ['ignore', 'pipe', 'pipe'], detached: true });
    const output = captureOutput(child);
    const url = `http://127.0.0.1:${port}/${encodeURIComponent(name)}`;
    for (let i = 0; i < 50 && child.exitCode === null; i++) {
      const answer = await fetch(url, { headers: { range: 'bytes=0-0' } }).catch(() => null);
      if (answer?.status === 206) {
        return {
          url,
          async close() {
            await endGroup(child);
            await rm(prefix, { recursive: true, force: true });
          },
        };
      }
      await new Promise((done) => setTimeout(done, 50));
    }
    await endGroup(child);
    if (attempt === 9) throw new Error(`nginx did not start:\n${output()}`);
  }
  throw new Error('unreachable');
}

// Runs `call(...args)` in a page and answers its (awaited) result: the same
// call whichever engine drives the page.
function desktopPage(session) {
  return (call, ...args) =>
    session.executeAsync(
      `const args = Array.from(arguments);
       const done = args.pop();
       Promise.resolve().then(() => (${call})(...args)).then(done, (error) => done({ error: String(error) }));`,
      args,
    );
}

function chromiumPage(page) {
  return (call, ...args) => page.evaluate(`(${call})(...${JSON.stringify(args)})`);
}

const install = installProbe.toString();
const open = '(id, src) => window.__clickBench.open(id, src)';
const seek = '(id, target, tolerance) => window.__clickBench.seek(id, target, tolerance)';

function report(cases, signals) {
  const row = (...cells) =>
    console.log(cells[0].padEnd(36) + cells[1].padEnd(28) + cells.slice(2).map((x) => x.padStart(10)).join(''));
  console.log(`click to frame: ${SEEKS} seeks of a paused 1080p50 H.264 video (keyframe every 2 s), same targets in every case`);
  row('case', 'signal', 'median ms', 'p95 ms', 'fixed ms', 'ms/frame', 'failed');
  for (const c of cases) {
    const { fixed, perFrame } = decodeFit(c.samples);
    row(c.label, signals[c.engine], ms(percentile(c.times, 50)), ms(percentile(c.times, 95)), ms(fixed),
        Number.isFinite(perFrame) ? perFrame.toFixed(2) : '-', String(c.failures.length));
  }
  console.log("(fixed ms, ms/frame: a straight line through the seeks' times against the number of frames from the");
  console.log(' keyframe before each target to the target, all of which the decoder has to go through)');
  for (const c of cases) {
    for (const failure of c.failures.slice(0, 3)) console.log(`  ${c.label}: ${failure}`);
    if (c.skippedFrames) console.log(`  ${c.label}: ${c.skippedFrames} frames not at the target were presented first`);
  }
  const local = percentile(cases[0].times, 50);
  const ratio = local / percentile(cases[2].times, 50);
  const met = local <= GOAL_MEDIAN_MS && ratio <= GOAL_RATIO;
  console.log(`local copy median ${ms(local)} ms (goal <= ${GOAL_MEDIAN_MS} ms)`);
  console.log(`ratio local copy / Chromium, medians ${ratio.toFixed(2)} (goal <= ${GOAL_RATIO.toFixed(2)})`);
  console.log(met ? 'goal met' : 'goal NOT met');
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
  await mkdir(scratch, { recursive: true });
  const standIn = await startStandIn();
  closers.push(() => standIn.close());
  const nginx = await startNginx();
  closers.push(() => nginx.close());

  const session = await startSession();
  closers.push(() => session.close());
  // Opening a large file may take longer than the end-to-end suites' script timeout.
  await session.command('POST', '/timeouts', { script: 60_000 });
  await placeFile(join(session.dirs.data, 'app.rallyscope.desktop', 'videos'));
  const desktop = desktopPage(session);

  const browser = await launchBrowser();
  closers.push(() => browser.close());
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  const chromium = chromiumPage(page);

  const port = await session.invoke('ensure_video_server');
  if (!port.ok) throw new Error(`ensure_video_server failed: ${JSON.stringify(port.error)}`);

  const signals = { desktop: await desktop(install), chromium: await chromium(install) };
  const cases = [
    { id: 'local', label: '1. program, local video server', run: desktop, engine: 'desktop',
      src: `http://127.0.0.1:${port.value}/${encodeURIComponent(name)}` },
    { id: 'stream', label: '2. program, stand-in object store', run: desktop, engine: 'desktop', src: standIn.url },
    { id: 'chromium', label: '3. Chromium, stand-in object store', run: chromium, engine: 'chromium', src: standIn.url },
    { id: 'nginx', label: '4. program, nginx', run: desktop, engine: 'desktop', src: nginx.url },
  ];
  let duration = Infinity;
  for (const c of cases) {
    const opened = await c.run(open, c.id, c.src);
    if (opened.error) throw new Error(`${c.label}: ${opened.error}`);
    duration = Math.min(duration, opened.duration);
    Object.assign(c, { times: [], samples: [], failures: [], skippedFrames: 0 });
  }

  const targets = seekTargets(WARM_UP_SEEKS + SEEKS, duration, SEED);
  for (let i = 0; i < targets.length; i++) {
    // A different case goes first each round.
    for (let k = 0; k < cases.length; k++) {
      const c = cases[(i + k) % cases.length];
      const result = await c.run(seek, c.id, targets[i], TOLERANCE_FRAMES / FPS);
      if (process.env.RS_BENCH_VERBOSE) console.error(c.id, targets[i].toFixed(3), JSON.stringify(result));
      if (i < WARM_UP_SEEKS) continue;
      if (result.error) {
        c.failures.push(`${targets[i].toFixed(3)} s: ${result.error}`);
        continue;
      }
      c.times.push(result.ms);
      c.samples.push({ frames: Math.floor(targets[i] * FPS) % KEYFRAME_FRAMES, ms: result.ms });
      c.skippedFrames += result.skipped.length;
    }
  }
  report(cases, signals);
}

try {
  await main();
} finally {
  await cleanUp();
}
