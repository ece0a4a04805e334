import { sleep } from "./server.js";

/** Polls `check` until it holds; fails naming what never happened, so a hang reads as a failure. */
export async function waitFor(what: string, check: () => boolean, tries = 400): Promise<void> {
  for (let i = 0; i < tries; i += 1) {
    if (check()) return;
    await sleep(25);
  }
  throw new Error(`waited in vain for ${what}`);
}
