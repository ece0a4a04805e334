import { stat } from "node:fs/promises";
import { join } from "node:path";
import { cutArgs } from "./ffmpeg-args.js";
import type { ClipPlan } from "./plan.js";
import type { Workbench } from "./workbench.js";

/** A finished clip on disk; `dispose` removes it with its folder once it has been sent. */
export interface ClipFile {
  path: string;
  size: number;
  dispose(): Promise<void>;
}

/**
 * Cuts the plan's first window into a private folder. The file is complete (index first) before
 * a byte is sent, so the answer can announce its length. Aborting kills ffmpeg and removes the
 * folder.
 */
export async function cutSingleClip(bench: Workbench, plan: ClipPlan, signal: AbortSignal): Promise<ClipFile> {
  const folder = await bench.folder("clip-");
  const dispose = () => bench.discard(folder);
  try {
    const path = join(folder, "clip.mp4");
    await bench.ffmpeg(cutArgs(plan.video.path, plan.windows[0]!, plan.video.facts.hasAudio, path), { signal });
    return { path, size: (await stat(path)).size, dispose };
  } catch (error) {
    await dispose();
    throw error;
  }
}
