import { conflict, HttpError } from "../http/errors.js";
import { type ClipRequest, type CutWindow, cutWindows } from "./cut-window.js";
import { probeVideo, type VideoFacts } from "./probe.js";

/** A stored video ready to be cut, with the windows asked of it. */
export interface ClipPlan {
  video: { path: string; facts: VideoFacts };
  windows: CutWindow[];
}

const NO_FFMPEG = "Clip export is unavailable: ffmpeg is not installed on this server";
const UNREADABLE = "This match's video could not be read, so no clips can be cut from it";

async function factsOf(path: string): Promise<VideoFacts> {
  let facts: VideoFacts | null;
  try {
    facts = await probeVideo(path);
  } catch (error) {
    const { code, syscall } = error as NodeJS.ErrnoException;
    if (code === "ENOENT" && syscall?.startsWith("spawn")) {
      throw new HttpError(503, NO_FFMPEG);
    }
    throw conflict(UNREADABLE);
  }
  if (!facts) throw conflict(UNREADABLE);
  return facts;
}

/**
 * Checks every clip against the video before anything is cut, so a list is refused whole (422
 * naming the first clip that does not fit) instead of failing half-way through a job.
 */
export async function planClips(videoPath: string, requests: readonly ClipRequest[], listed: boolean): Promise<ClipPlan> {
  const facts = await factsOf(videoPath);
  return { video: { path: videoPath, facts }, windows: cutWindows(requests, facts, listed) };
}
