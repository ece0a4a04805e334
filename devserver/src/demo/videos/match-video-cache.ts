import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { DEFAULT_VIDEO_CACHE_DIR } from "./match-video-encode.js";

const ENCODED = /^demo-match-[0-9a-f]+\.mp4$/;

/**
 * The demo match video that set-up encoded into the cache, or null when it never ran. Seeding only
 * looks for it: encoding takes far too long for the many servers tests start.
 */
export function cachedDemoMatchVideo(cacheDir = DEFAULT_VIDEO_CACHE_DIR): string | null {
  let names: string[];
  try {
    names = readdirSync(cacheDir);
  } catch {
    return null;
  }
  const newest = names
    .filter((name) => ENCODED.test(name))
    .map((name) => ({ path: join(cacheDir, name), modified: statSync(join(cacheDir, name)).mtimeMs }))
    .sort((a, b) => b.modified - a.modified)[0];
  return newest?.path ?? null;
}
