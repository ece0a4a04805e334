import { existsSync } from "node:fs";
import { DEFAULT_VIDEO_CACHE_DIR, encodedVideoPath } from "./match-video-encode.js";

/**
 * The demo match video that set-up encoded into the cache, or null when it never ran for the
 * current recipe. Seeding only looks for it: encoding takes far too long for the many servers
 * tests start. A video of an older recipe is not taken, as it may no longer match the demo file.
 */
export function cachedDemoMatchVideo(cacheDir = DEFAULT_VIDEO_CACHE_DIR): string | null {
  const path = encodedVideoPath(cacheDir);
  return existsSync(path) ? path : null;
}
