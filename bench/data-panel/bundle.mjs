// Bundles compute.ts and the web modules it reaches into one classic script,
// with the web's own dev tooling (Rolldown, as Vite uses it), so both engines
// run the very code the panel runs.

import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { REPO_ROOT } from '../../e2e/support/devserver.mjs';

/** Writes the script to `outFile` and answers its text. */
export async function bundleComputeScript(outFile) {
  const { build } = await import(pathToFileURL(resolve(REPO_ROOT, 'web/node_modules/rolldown/dist/index.mjs')).href);
  await build({
    input: resolve(REPO_ROOT, 'bench/data-panel/compute.ts'),
    logLevel: 'warn',
    // Production code paths, as the built program runs them.
    transform: { define: { 'process.env.NODE_ENV': '"production"', 'import.meta.env.DEV': 'false' } },
    output: { file: outFile, format: 'iife', minify: true },
  });
  const { readFile } = await import('node:fs/promises');
  return readFile(outFile, 'utf8');
}
