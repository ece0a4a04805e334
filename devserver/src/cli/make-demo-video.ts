import { parseArgs } from "node:util";
import { DEFAULT_VIDEO_CACHE_DIR, ensureDemoMatchVideo } from "../demo/videos/match-video-encode.js";
import { isMain } from "./is-main.js";

/**
 * Encodes the demo match video into the cache folder once, at set-up, so that every server and
 * test run afterwards only copies it. Prints the file's path.
 */
async function main(): Promise<number> {
  let cacheDir: string;
  try {
    const { values } = parseArgs({ options: { cache: { type: "string" } }, strict: true });
    cacheDir = values.cache ?? DEFAULT_VIDEO_CACHE_DIR;
  } catch (error) {
    console.error(`make-demo-video: ${(error as Error).message}; usage: npm run demo-video -- [--cache DIR]`);
    return 2;
  }
  const path = await ensureDemoMatchVideo(cacheDir);
  if (path === null) return 1;
  console.log(path);
  return 0;
}

if (isMain(import.meta.url)) process.exitCode = await main();
