// Where end-to-end screenshots go for a person to look at: build/e2e-shots,
// or the folder RS_E2E_SHOTS names for a run that wants them elsewhere.

import { mkdir, writeFile } from 'node:fs/promises';
import { resolve } from 'node:path';

import { REPO_ROOT } from './devserver.mjs';

export const SHOTS = resolve(REPO_ROOT, process.env.RS_E2E_SHOTS ?? 'build/e2e-shots');

/** Writes a PNG (a Buffer, or WebDriver's base64 text) under SHOTS as `name`. */
export async function saveShot(name, png) {
  await mkdir(SHOTS, { recursive: true });
  await writeFile(resolve(SHOTS, name), typeof png === 'string' ? Buffer.from(png, 'base64') : png);
}
