// Which copies of the program make themselves the desktop's handler of its
// scheme: the one `make run` starts (build/host/rallyscope of this checkout)
// does, in the user folders it is given; a copy anywhere else never does. The
// real user's own registration is left alone throughout.

import assert from 'node:assert/strict';
import { copyFile, mkdtemp, readdir, readFile, realpath, rm, stat } from 'node:fs/promises';
import { homedir, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { makeUserDirs } from '../support/processes.mjs';
import { exitWithin, findVisibleWindow, launch, pressQuit } from './direct-launch.mjs';
import { BINARY, REPO_ROOT } from './driver.mjs';

const ENTRY = 'app.rallyscope.desktop.desktop';
const USERS_APPLICATIONS = join(
  process.env.XDG_DATA_HOME?.startsWith('/') ? process.env.XDG_DATA_HOME : join(homedir(), '.local/share'),
  'applications',
);

// Name, size and modification time of each file in a folder; none when absent.
async function snapshot(folder) {
  let names;
  try {
    names = await readdir(folder);
  } catch {
    return null;
  }
  const files = {};
  for (const name of names.sort()) {
    const info = await stat(join(folder, name)).catch(() => null);
    files[name] = info && [info.size, info.mtimeMs];
  }
  return files;
}

// Starts binary in fresh user folders until its window shows, then quits it.
async function runOnce(binary) {
  const user = await makeUserDirs();
  const program = await launch(binary, user);
  try {
    const [id] = await findVisibleWindow(program.app, 20_000);
    assert.ok(id, `no window from ${binary}${program.said()}`);
    await pressQuit(id);
    const status = await exitWithin(program.exited, 10_000);
    assert.deepEqual(status, { code: 0, signal: null }, `the program did not quit${program.said()}`);
    return user;
  } catch (error) {
    await user.remove();
    throw error;
  } finally {
    await program.end();
  }
}

describe('desktop registration', { timeout: 120_000 }, () => {
  let usersBefore;

  before(async () => {
    assert.ok(process.env.DISPLAY, 'no DISPLAY: run the suite under xvfb-run');
    usersBefore = await snapshot(USERS_APPLICATIONS);
  });

  after(async () => {
    assert.deepEqual(await snapshot(USERS_APPLICATIONS), usersBefore, "the user's applications folder changed");
  });

  it('the program make run starts registers itself, in the folders it was given', async (t) => {
    if (resolve(BINARY) !== resolve(REPO_ROOT, 'build/host/rallyscope')) {
      t.skip('RS_BINARY names another program than make run starts');
      return;
    }
    const user = await runOnce(BINARY);
    try {
      const entry = await readFile(join(user.dirs.data, 'applications', ENTRY), 'utf8');
      assert.match(entry, /^MimeType=x-scheme-handler\/app\.rallyscope\.desktop;$/m);
      assert.ok(entry.includes(`Exec="${await realpath(BINARY)}" %u`), entry);
    } finally {
      await user.remove();
    }
  });

  it('a copy of the program elsewhere never registers', async () => {
    const folder = await mkdtemp(join(tmpdir(), 'rs-stray-'));
    try {
      const copy = join(folder, 'rallyscope');
      await copyFile(BINARY, copy);
      const user = await runOnce(copy);
      try {
        assert.equal(await snapshot(join(user.dirs.data, 'applications')), null);
        assert.equal(await snapshot(join(user.dirs.home, '.local/share/applications')), null);
      } finally {
        await user.remove();
      }
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  });
});
