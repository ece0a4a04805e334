import { unprocessable } from "../http/errors.js";
import type { VideoFacts } from "./probe.js";

/** One clip as asked for: a moment of the video and the seconds to keep around it. */
export interface ClipRequest {
  videoTime: number;
  before: number;
  after: number;
}

/** The stretch of the video file one clip covers, in seconds from its start. */
export interface CutWindow {
  start: number;
  length: number;
}

/** Shorter than this, an encoder may write no frame at all. */
const SHORTEST_CLIP = 0.1;

const millis = (seconds: number) => Math.round(seconds * 1000) / 1000;

/** "28:00" or "1:02:03": how a person reads a video's length. */
export function clockText(seconds: number): string {
  const whole = Math.floor(seconds);
  const [h, m, s] = [Math.floor(whole / 3600), Math.floor((whole % 3600) / 60), whole % 60];
  const two = (n: number) => String(n).padStart(2, "0");
  return h > 0 ? `${h}:${two(m)}:${two(s)}` : `${m}:${two(s)}`;
}

/**
 * The window of one clip, or why there is none. The start moves back onto the frame showing at
 * that moment, so the clip's first picture is what the player showed there and starts at time 0
 * (an encoder would otherwise begin with the next frame, a fraction of a frame late).
 */
export function cutWindow(request: ClipRequest, video: Pick<VideoFacts, "duration" | "frameRate">): CutWindow | string {
  const { videoTime, before, after } = request;
  const { duration, frameRate } = video;
  if (videoTime < 0 || videoTime > duration) {
    return `video_time must be within the video, which is ${clockText(duration)} long (0 to ${millis(duration)} seconds)`;
  }
  let start = Math.max(0, videoTime - before);
  if (frameRate !== null) start = Math.floor(start * frameRate + 1e-6) / frameRate;
  start = Math.floor(start * 1000 + 1e-6) / 1000;
  const end = Math.min(duration, videoTime + after);
  if (end - start < SHORTEST_CLIP) {
    return `The clip at ${millis(videoTime)} seconds would be empty: the video ends there; keep some seconds before it`;
  }
  return { start, length: millis(end - start) };
}

/** Windows of every clip; the first one that cannot be cut answers 422, naming its place in a list. */
export function cutWindows(requests: readonly ClipRequest[], video: VideoFacts, listed: boolean): CutWindow[] {
  return requests.map((request, index) => {
    const window = cutWindow(request, video);
    if (typeof window === "string") throw unprocessable(listed ? `actions.${index}: ${window}` : window);
    return window;
  });
}
