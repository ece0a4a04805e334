import { createHash, randomBytes } from "node:crypto";
import { mkdirSync, readdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { generateMatch } from "../scout/generator/match.js";
import type { MatchOptions } from "../scout/generator/options.js";
import { writeDvw } from "../scout/generator/write-dvw.js";

const here = dirname(fileURLToPath(import.meta.url));
/** Beside the encoded demo video: kept between resets and shared by every server and test of the checkout. */
export const DEFAULT_SCOUT_CACHE_DIR = resolve(here, "..", "..", ".cache", "scout-files");
const GENERATOR_DIR = resolve(here, "..", "scout", "generator");

let generatorHash: string | undefined;

/** The generator's own source: a changed generator makes other files, so it is part of every recipe. */
function generatorFingerprint(): string {
  if (generatorHash === undefined) {
    const hash = createHash("sha256");
    for (const name of readdirSync(GENERATOR_DIR).sort()) hash.update(name).update(readFileSync(join(GENERATOR_DIR, name)));
    generatorHash = hash.digest("hex");
  }
  return generatorHash;
}

export function scoutRecipeName(options: MatchOptions): string {
  const hash = createHash("sha256").update(generatorFingerprint()).update(JSON.stringify(options)).digest("hex");
  return `${hash.slice(0, 20)}.dvw`;
}

/**
 * A generated scout file, made once per recipe and then read from the cache: a fresh data folder
 * seeds dozens of them, and servers and tests start fresh folders all the time. Many servers may
 * start at once, so a file appears whole under its name or not at all; a cache that cannot be
 * written only costs the time to generate again.
 */
export function cachedScoutFile(options: MatchOptions, cacheDir = DEFAULT_SCOUT_CACHE_DIR): Buffer {
  const file = join(cacheDir, scoutRecipeName(options));
  try {
    return readFileSync(file);
  } catch {
    // Not made yet.
  }
  const bytes = writeDvw(generateMatch(options));
  const partial = `${file}.${randomBytes(6).toString("hex")}.part`;
  try {
    mkdirSync(cacheDir, { recursive: true });
    writeFileSync(partial, bytes);
    renameSync(partial, file);
  } catch {
    rmSync(partial, { force: true });
  }
  return bytes;
}
