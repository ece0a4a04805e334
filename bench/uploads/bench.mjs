// A big video dropped on a match in the desktop program against curl: the
// page pre-signs each part and has the host PUT it straight from the file
// (upload_file_part), three at a time, to the stand-in's object store; curl
// PUTs parts of the same size, three at a time, to the same stand-in,
// pre-signed through the same API. Reports both throughputs and the program's
// peak resident memory growth (the program and its web view's processes
// together) over the idle program during its upload.
//
// Usage: node bench/uploads/bench.mjs (inside a virtual display; run.sh
// provides one). RS_BENCH_RUNS=n runs n rounds of each side, alternating.

import { execFile } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm, truncate, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { startSession } from '../../e2e/desktop/driver.mjs';
import { visibleWindows } from '../../e2e/desktop/direct-launch.mjs';
import { API_BASE, startDevserver } from '../../e2e/support/devserver.mjs';
import { buildDragSource, pageOrigin, startDragSource } from '../../e2e/support/fileDrag.mjs';
import { matchRowCentre } from '../../e2e/support/explorerRows.mjs';
import { bareAuroraMatch } from '../../e2e/support/uploadFiles.mjs';
import { waitUntil } from '../../e2e/support/windowSteps.mjs';

const run = promisify(execFile);
const RUNS = Number(process.env.RS_BENCH_RUNS ?? 1);
const COACH = 'coach@demo.rallyscope.app';
const WINDOW = { width: 1280, height: 800 };
const MIB = 1024 * 1024;
// Just over 2 GiB, so the program takes its large parts.
const FILE_BYTES = 2048 * MIB + 20 * MIB;
const PART_BYTES = 20 * MIB;
const PARALLEL = 3;
const SAMPLE_MS = 100;
const FILE_NAME = 'bench-upload.mp4';
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

async function api(token, path, body) {
  const response = await fetch(`${API_BASE}${path}`, {
    method: 'POST',
    headers: { authorization: `Bearer ${token}`, 'content-type': 'application/json' },
    body: JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`POST ${path} -> HTTP ${response.status}: ${await response.text()}`);
  return (await response.json()).data;
}

/** Seconds curl takes to PUT every part, three at a time, from init to the last part stored. */
async function curlUpload(token, matchId, parts) {
  const base = `/matches/${matchId}/upload-video`;
  const started = performance.now();
  const handle = await api(token, `${base}/init`, { fileName: FILE_NAME, totalBytes: FILE_BYTES });
  let next = 0;
  async function worker() {
    while (next < parts.length) {
      const index = next++;
      const { url } = await api(token, `${base}/presign`, { ...handle, partNumber: index + 1 });
      const { stdout } = await run('curl', ['-sS', '-f', '-o', '/dev/null', '-D', '-', '-T', parts[index], url]);
      if (!/^etag:/im.test(stdout)) throw new Error(`part ${index + 1}: no ETag in\n${stdout}`);
    }
  }
  await Promise.all(Array.from({ length: PARALLEL }, worker));
  const seconds = (performance.now() - started) / 1000;
  await api(token, `${base}/abort`, handle);
  return seconds;
}

/** The program's process and every process it started (the web view's), by pid. */
async function processTree(root) {
  const parents = new Map();
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await readFile(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const tree = new Set([root]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return [...tree];
}

/** Resident KiB of each process by pid, and their sum as `total`. */
async function residentKib(pids) {
  const each = new Map();
  for (const pid of pids) {
    try {
      const status = await readFile(`/proc/${pid}/status`, 'utf8');
      const name = /^Name:\s+(.+)$/m.exec(status)?.[1] ?? String(pid);
      each.set(pid, { name, kib: Number(/^VmRSS:\s+(\d+)/m.exec(status)?.[1] ?? 0) });
    } catch {
      // gone meanwhile
    }
  }
  return { each, total: [...each.values()].reduce((sum, p) => sum + p.kib, 0) };
}

/** Samples the processes' resident memory until `stop()`; answers the peak of the sum and each process's own peak, in KiB. */
function sampleResident(pids) {
  let peak = 0;
  const peaks = new Map();
  let running = true;
  const loop = (async () => {
    while (running) {
      const { each, total } = await residentKib(pids);
      peak = Math.max(peak, total);
      for (const [pid, { name, kib }] of each) peaks.set(pid, { name, kib: Math.max(kib, peaks.get(pid)?.kib ?? 0) });
      await sleep(SAMPLE_MS);
    }
  })();
  return async () => {
    running = false;
    await loop;
    return { peak, peaks };
  };
}

// In the page: the moments the upload's task card starts uploading, first shows
// 100 %, and reads as uploaded, or its error. A card an earlier round left (a
// finished upload survives a reload) counts only once it is uploading again.
const WATCH_CARD = `(() => {
  const marks = (window.__uploadMarks = {});
  const read = () => {
    const card = [...document.querySelectorAll('[aria-label="Background tasks"] .ui-progress-card')].find((element) =>
      element.textContent.includes(${JSON.stringify(FILE_NAME)}),
    );
    if (!card) return;
    if (card.classList.contains('ui-progress-card--in-progress')) marks.started ??= performance.now();
    if (marks.started === undefined) return;
    const text = card.textContent;
    if (text.includes('100%')) marks.sent ??= performance.now();
    if (card.classList.contains('ui-progress-card--success')) marks.done ??= performance.now();
    if (card.classList.contains('ui-progress-card--error')) marks.failed ??= text;
  };
  new MutationObserver(read).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  return true;
})()`;

/** Drops the file on the match's row; answers seconds to the last part and to the joined video, and the peak memory growth. */
async function programUpload(session, source, origin, pids, matchId) {
  await session.navigate('rs-app://localhost/app/home');
  await waitUntil(session, `document.querySelector('[role="tree"][aria-label="Leagues"] [role="treeitem"]')`, 'the explorer tree');
  const row = await matchRowCentre(session, matchId);
  await waitUntil(session, WATCH_CARD, 'the card watcher');
  const idle = [];
  for (let i = 0; i < 5; i++) {
    idle.push(await residentKib(pids));
    await sleep(SAMPLE_MS);
  }
  const idleTotal = median(idle.map((sample) => sample.total));
  const stop = sampleResident(pids);
  await source.pickUp();
  await source.moveTo({ x: origin.x + row.x, y: origin.y + row.y });
  await source.release();
  const marks = JSON.parse(
    await waitUntil(
      session,
      `window.__uploadMarks && (window.__uploadMarks.done || window.__uploadMarks.failed) && JSON.stringify(window.__uploadMarks)`,
      'the upload to finish',
      900_000,
    ),
  );
  const { peak, peaks } = await stop();
  if (marks.failed) throw new Error(`the program's upload failed: ${marks.failed}`);
  // Each process's growth over its own idle size, to tell where the memory went.
  const growthOf = [...peaks].map(([pid, { name, kib }]) => ({
    name,
    mib: (kib - median(idle.map((sample) => sample.each.get(pid)?.kib ?? 0))) / 1024,
  }));
  return {
    sent: (marks.sent - marks.started) / 1000,
    joined: (marks.done - marks.started) / 1000,
    growthMib: (peak - idleTotal) / 1024,
    idleMib: idleTotal / 1024,
    byProcess: growthOf.filter((p) => p.mib >= 1).map((p) => `${p.name} ${p.mib.toFixed(0)}`).join(', '),
  };
}

const closers = [];
async function cleanUp() {
  while (closers.length) await closers.pop()().catch((error) => console.error(`cleanup: ${error.message}`));
}
for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => cleanUp().finally(() => process.exit(130)));

async function main() {
  const work = await mkdtemp(join(tmpdir(), 'rs-upload-bench-'));
  closers.push(() => rm(work, { recursive: true, force: true }));
  // Sparse: the bytes are zeros read from no disk, for both sides alike.
  const file = join(work, FILE_NAME);
  await writeFile(file, '');
  await truncate(file, FILE_BYTES);
  // curl's parts: every whole part of the file is the same zeros, so one file serves them all.
  const whole = join(work, 'part.bin');
  const tail = join(work, 'tail.bin');
  await writeFile(whole, Buffer.alloc(PART_BYTES));
  const count = Math.ceil(FILE_BYTES / PART_BYTES);
  await writeFile(tail, Buffer.alloc(FILE_BYTES - (count - 1) * PART_BYTES));
  const parts = Array.from({ length: count }, (_, i) => (i === count - 1 ? tail : whole));

  const server = await startDevserver();
  closers.push(() => server.dispose());
  const session = await startSession();
  closers.push(() => session.close());
  await session.setWindowRect(WINDOW);
  const tokens = await server.mintSession(COACH);
  await session.storeTokens(tokens);
  const ours = await bareAuroraMatch(tokens.access_token, 'Round 9');
  const theirs = await bareAuroraMatch(tokens.access_token, 'Semifinal');

  const [pid] = await session.programPids();
  const [windowId] = await visibleWindows(pid);
  await session.navigate('rs-app://localhost/app/home');
  await waitUntil(session, `document.querySelector('[role="tree"][aria-label="Leagues"]')`, 'the workspace');
  const origin = await pageOrigin(session, windowId);
  const source = await startDragSource(await buildDragSource(work), [file]);
  closers.push(() => source.close());
  const pids = await processTree(pid);

  const program = [];
  const curl = [];
  for (let round = 0; round < RUNS; round++) {
    curl.push(await curlUpload(tokens.access_token, theirs.id, parts));
    program.push(await programUpload(session, source, origin, pids, ours.id));
    if (process.env.RS_BENCH_VERBOSE) console.error(JSON.stringify({ curl: curl.at(-1), program: program.at(-1) }));
  }

  const mb = FILE_BYTES / 1e6;
  const oursSeconds = median(program.map((r) => r.sent));
  const curlSeconds = median(curl);
  const growth = Math.max(...program.map((r) => r.growthMib));
  const goal = 3 * (PART_BYTES / MIB) * 2;
  console.log(`== Video upload of ${(FILE_BYTES / MIB).toFixed(0)} MiB in ${count} parts of ${PART_BYTES / MIB} MiB, ` +
    `${PARALLEL} at a time, to the stand-in over loopback (median of ${RUNS})`);
  console.log(`${''.padEnd(44)}${'program'.padStart(10)}${'curl'.padStart(10)}${'ratio'.padStart(8)}`);
  const ratio = curlSeconds / oursSeconds;
  const met = (ok) => (ok ? 'met' : 'NOT met');
  console.log(`${'throughput to the last part, MB/s'.padEnd(44)}${(mb / oursSeconds).toFixed(0).padStart(10)}` +
    `${(mb / curlSeconds).toFixed(0).padStart(10)}${ratio.toFixed(2).padStart(8)}  (goal >= 0.80: ${met(ratio >= 0.8)})`);
  console.log(`${'program to the joined video, s'.padEnd(44)}${median(program.map((r) => r.joined)).toFixed(1).padStart(10)}`);
  console.log(`${'peak RSS growth during the upload, MiB'.padEnd(44)}${growth.toFixed(1).padStart(10)}` +
    `  (goal < ${goal}: ${met(growth < goal)}; idle program with its web view ${median(program.map((r) => r.idleMib)).toFixed(0)} MiB)`);
  console.log(`growth by process, MiB (worst run): ${program.reduce((a, b) => (b.growthMib > a.growthMib ? b : a)).byProcess}`);
}

try {
  await main();
} finally {
  await cleanUp();
}
