// Start-up of the desktop program beside Chromium's --app window opening the
// same web build from a local server, measured the same way for both: from
// the moment the process is started until the screen shows the sign-in screen.
// "Shows" is read off the screen itself: ffmpeg grabs a few pixels inside the
// sign-in screen's blue brand panel a hundred times a second, and the first
// frame in which they are that blue ends the run. A window that is mapped but
// not painted yet (white or black) does not count. These are warm starts, as
// a user's every launch after the first: each side keeps its user folders (our
// XDG folders, Chromium's profile, with their shader and web caches) from one
// run to the next, after one start of each that is not counted. The two
// alternate, so neither gets the quieter moments of the machine. Runs inside a
// virtual display.
//
// Usage: node bench/startup.mjs <rallyscope binary> [runs]

import { execFileSync, spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serveWebUi } from '../e2e/support/static.mjs';

const [, , binary, runsArg] = process.argv;
const runs = Number(runsArg ?? process.env.RS_BENCH_RUNS ?? 10);
const chromium = process.env.RS_CHROMIUM ?? '/usr/bin/chromium';
// Inside the sign-in screen's left panel for both windows, which the display
// places at its top-left corner: below the menu bar of ours and the title area
// of Chromium's.
const SAMPLE = { x: 30, y: 500, size: 2 };
const GIVE_UP_MS = 30_000;

// The brand panel's blue, whatever its exact shade in either renderer.
const isBrandBlue = (r, g, b) => b > 180 && r < 80 && g > 60 && g < 160;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// Watches the sample square; resolves with the time of the first frame in
// which all of it is brand blue, after ready() has been called once the grab
// runs.
function watchScreen() {
  const grab = spawn(
    'ffmpeg',
    ['-loglevel', 'error', '-f', 'x11grab', '-framerate', '100',
     '-video_size', `${SAMPLE.size}x${SAMPLE.size}`, '-grab_x', String(SAMPLE.x), '-grab_y', String(SAMPLE.y),
     '-i', process.env.DISPLAY, '-fps_mode', 'passthrough', '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-flush_packets', '1', '-'],
    { stdio: ['ignore', 'pipe', 'inherit'] },
  );
  const frameBytes = SAMPLE.size * SAMPLE.size * 3;
  let pending = Buffer.alloc(0);
  let grabbing;
  const running = new Promise((done) => {
    grabbing = done;
  });
  let shown;
  const seen = new Promise((done) => {
    shown = done;
  });
  grab.stdout.on('data', (chunk) => {
    const at = performance.now();
    grabbing();
    pending = Buffer.concat([pending, chunk]);
    while (pending.length >= frameBytes) {
      const frame = pending.subarray(0, frameBytes);
      pending = pending.subarray(frameBytes);
      let blue = true;
      for (let i = 0; i < frameBytes; i += 3) blue &&= isBrandBlue(frame[i], frame[i + 1], frame[i + 2]);
      if (blue) shown(at);
    }
  });
  return { running, seen, stop: () => grab.kill('SIGKILL') };
}

// Ends a program started in its own process group, with everything it
// started: politely first, so Chromium closes its profile cleanly for the next
// run, then for good.
async function endGroup(child) {
  const signal = (name) => {
    try {
      process.kill(-child.pid, name);
    } catch {
      // nobody left in the group
    }
  };
  if (child.exitCode === null && child.signalCode === null) {
    const exited = new Promise((done) => child.once('exit', done));
    signal('SIGTERM');
    const timer = setTimeout(() => signal('SIGKILL'), 5_000);
    await exited;
    clearTimeout(timer);
  }
  signal('SIGKILL');
}

async function measure(start, folder) {
  // No dirty pages of the previous run waiting for the disk while this one starts.
  execFileSync('sync');
  const screen = watchScreen();
  let child;
  try {
    await screen.running;
    const began = performance.now();
    child = start(folder);
    const timeout = new Promise((_, fail) => setTimeout(() => fail(new Error('no sign-in screen within 30 s')), GIVE_UP_MS));
    const shownAt = await Promise.race([screen.seen, timeout]);
    return shownAt - began;
  } finally {
    screen.stop();
    if (child) await endGroup(child);
  }
}

function startOurs(folder) {
  const env = { ...process.env, HOME: folder, XDG_CONFIG_HOME: join(folder, 'c'), XDG_DATA_HOME: join(folder, 'd'),
                XDG_CACHE_HOME: join(folder, 'cache'), XDG_RUNTIME_DIR: folder };
  delete env.WEBKIT_INSPECTOR_SERVER;
  return spawn(binary, [], { env, stdio: 'ignore', detached: true });
}

function startChromium(origin) {
  return (folder) =>
    spawn(chromium, [
      `--user-data-dir=${folder}`,
      '--no-sandbox', // the bench may run as root
      '--test-type', // without the bar that warns about --no-sandbox
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-background-networking',
      '--disable-component-update',
      '--window-position=0,0',
      '--window-size=1280,800',
      `--app=${origin}/`,
    ], { env: { ...process.env, HOME: folder }, stdio: 'ignore', detached: true });
}

if (!binary) {
  console.error('usage: node bench/startup.mjs <rallyscope binary> [runs]');
  process.exit(2);
}
const web = await serveWebUi();
const folders = { ours: await mkdtemp(join(tmpdir(), 'rs-startup-')), chromium: await mkdtemp(join(tmpdir(), 'rs-startup-')) };
try {
  const times = { ours: [], chromium: [] };
  const openChromium = startChromium(web.origin);
  // One start of each first, not counted: their folders and the disk cache now
  // hold what a first launch leaves behind.
  await measure(startOurs, folders.ours);
  await measure(openChromium, folders.chromium);
  for (let i = 0; i < runs; i++) {
    times.ours.push(await measure(startOurs, folders.ours));
    times.chromium.push(await measure(openChromium, folders.chromium));
  }
  const ours = median(times.ours);
  const theirs = median(times.chromium);
  const row = (name, list) =>
    `${name.padEnd(40)} ${String(Math.round(median(list))).padStart(8)} ms  (min ${Math.round(Math.min(...list))}, max ${Math.round(Math.max(...list))})`;
  console.log(`start to sign-in screen shown (warm), median of ${runs}`);
  console.log(row('ours', times.ours));
  console.log(row('Chromium --app, same web build', times.chromium));
  console.log(`${'ratio (ours / Chromium)'.padEnd(40)} ${(ours / theirs).toFixed(2).padStart(8)}   (goal <= 1.00)`);
} finally {
  await web.close();
  for (const folder of Object.values(folders)) await rm(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}
