import { execFile } from "node:child_process";
import { stat } from "node:fs/promises";
import { promisify } from "node:util";

const run = promisify(execFile);

/** What cutting needs to know about a stored video. */
export interface VideoFacts {
  /** Seconds, as the container announces them. */
  duration: number;
  /** Frames per second of the first video stream, when it names a constant rate. */
  frameRate: number | null;
  hasAudio: boolean;
}

interface ProbeAnswer {
  streams?: { codec_type?: string; r_frame_rate?: string }[];
  format?: { duration?: string };
}

function rate(text: string | undefined): number | null {
  const match = /^(\d+)\/(\d+)$/.exec(text ?? "");
  if (!match) return null;
  const value = Number(match[1]) / Number(match[2]);
  return Number.isFinite(value) && value > 0 && value <= 1000 ? value : null;
}

/** Reads ffprobe's JSON answer; a file without a video stream or a duration is not a video to cut. */
export function videoFacts(answer: ProbeAnswer): VideoFacts | null {
  const duration = Number(answer.format?.duration);
  const video = answer.streams?.find((stream) => stream.codec_type === "video");
  if (!video || !Number.isFinite(duration) || duration <= 0) return null;
  return {
    duration,
    frameRate: rate(video.r_frame_rate),
    hasAudio: answer.streams!.some((stream) => stream.codec_type === "audio"),
  };
}

/** Facts by path, kept while the file's size and change time stay the same. */
const cache = new Map<string, { version: string; facts: Promise<VideoFacts | null> }>();

async function probe(path: string): Promise<VideoFacts | null> {
  const { stdout } = await run(
    "ffprobe",
    ["-v", "error", "-show_entries", "format=duration:stream=codec_type,r_frame_rate", "-of", "json", path],
    { maxBuffer: 1024 * 1024 },
  );
  return videoFacts(JSON.parse(stdout) as ProbeAnswer);
}

/**
 * The facts of a stored video, probed once per version of the file: every clip of a playlist
 * asks, and a long video takes ffprobe a noticeable moment. A failed probe is not kept.
 */
export async function probeVideo(path: string): Promise<VideoFacts | null> {
  const stats = await stat(path);
  const version = `${stats.size}:${stats.mtimeMs}:${stats.ino}`;
  const known = cache.get(path);
  if (known?.version === version) return known.facts;
  const facts = probe(path);
  cache.set(path, { version, facts });
  facts.catch(() => {
    if (cache.get(path)?.facts === facts) cache.delete(path);
  });
  return facts;
}
