// Files dragged onto the real window the way a person drags them from a file
// manager: a GTK window of our own offers them as a drag (dragSource.c, built
// here with the host's GTK), and the X server's pointer, moved with xdotool,
// carries them over the program's web view and lets go.

import { execFile, spawn } from 'node:child_process';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { captureOutput, endGroup } from './processes.mjs';

const run = promisify(execFile);
const SOURCE = fileURLToPath(new URL('./dragSource.c', import.meta.url));
// Where the source window sits: right of a 1280 px program window on the suites' 1600 × 1000 screen.
const SOURCE_AT = { x: 1420, y: 40 };
const READY_MS = 15_000;

/** Builds the drag source program into `folder`; answers its path. */
export async function buildDragSource(folder) {
  const binary = join(folder, 'drag-source');
  const { stdout: flags } = await run('pkg-config', ['--cflags', '--libs', 'gtk+-3.0']);
  await run('cc', ['-std=c11', '-Wall', '-Wextra', '-o', binary, SOURCE, ...flags.trim().split(/\s+/)]);
  return binary;
}

/** Runs `steps` of xdotool, each pointer move followed by a pause the toolkits can follow. */
async function pointer(...steps) {
  await run('xdotool', steps.map(String));
}

const moveTo = ({ x, y }) => pointer('mousemove', Math.round(x), Math.round(y), 'sleep', '0.3');

/**
 * Shows the drag source holding `paths`; answers `{ pickUp, moveTo, release, close }`.
 * `pickUp` presses on it and starts the drag, `moveTo` carries it to a point
 * of the screen, `release` lets go there.
 */
export async function startDragSource(binary, paths) {
  const child = spawn(binary, [String(SOURCE_AT.x), String(SOURCE_AT.y), ...paths], {
    stdio: ['pipe', 'pipe', 'pipe'],
    detached: true,
  });
  const output = captureOutput(child);
  const centre = await new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`the drag source did not show within ${READY_MS} ms:\n${output()}`)), READY_MS);
    child.once('exit', (code) => fail(new Error(`the drag source exited (${code}):\n${output()}`)));
    createInterface({ input: child.stdout }).on('line', (line) => {
      const match = /^ready (\d+) (\d+)$/.exec(line);
      if (!match) return;
      clearTimeout(timer);
      done({ x: Number(match[1]), y: Number(match[2]) });
    });
  });
  return {
    async pickUp() {
      await moveTo(centre);
      await pointer('mousedown', 1, 'sleep', '0.2');
      // GTK starts a drag once the pressed pointer has moved a few pixels.
      await moveTo({ x: centre.x - 20, y: centre.y + 10 });
    },
    moveTo,
    release: () => pointer('mouseup', 1, 'sleep', '0.3'),
    async close() {
      child.stdin.end();
      await endGroup(child);
    },
  };
}

/**
 * Where the page's (0, 0) lies on the screen: the pointer is put over the
 * window and the page tells where it felt it, which also takes in any menu
 * bar above the web view.
 */
export async function pageOrigin(session, windowId) {
  const { stdout } = await run('xdotool', ['getwindowgeometry', '--shell', windowId]);
  const geometry = Object.fromEntries(stdout.trim().split('\n').map((line) => line.split('=')));
  const at = { x: Number(geometry.X) + 300, y: Number(geometry.Y) + 300 };
  await session.executeAsync(
    `const done = arguments[0];
     window.__pointerAt = null;
     addEventListener('mousemove', (event) => { window.__pointerAt = { x: event.clientX, y: event.clientY }; });
     done(null);`,
  );
  // Two moves: a pointer that is already there sends no motion.
  await moveTo({ x: at.x + 5, y: at.y + 5 });
  await moveTo(at);
  const felt = await session.waitInPage(
    `window.__pointerAt && window.__pointerAt.x + window.__pointerAt.y > 0 && window.__pointerAt`,
    5_000,
  );
  if (!felt) throw new Error('the page felt no pointer over the window');
  return { x: at.x - felt.x, y: at.y - felt.y };
}
