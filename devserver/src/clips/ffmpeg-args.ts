import type { CutWindow } from "./cut-window.js";

/**
 * Paths go to ffmpeg with the file protocol named, so no part of a name can be read as another
 * protocol or an option.
 */
const file = (path: string) => `file:${path}`;

/** Seconds as ffmpeg reads them, to the millisecond. */
const seconds = (value: number) => value.toFixed(3);

/**
 * One clip, re-encoded so that it starts exactly at the window's start: `-ss` before the input
 * seeks to the key frame before it and decodes (but drops) the frames up to the start, which is
 * far quicker than decoding from the top and still frame-exact. Every clip of a video gets the
 * same settings, so clips of one playlist can be joined without encoding again. veryfast is the
 * speed a two-core machine can afford for full-HD video while keeping files about half the size
 * ultrafast writes; the index goes first so that a player can start before the file is complete.
 */
export function cutArgs(input: string, window: CutWindow, hasAudio: boolean, output: string): string[] {
  return [
    "-y",
    "-ss", seconds(window.start),
    "-i", file(input),
    "-t", seconds(window.length),
    "-map", "0:v:0",
    ...(hasAudio ? ["-map", "0:a:0"] : []),
    "-c:v", "libx264", "-preset", "veryfast", "-crf", "23", "-pix_fmt", "yuv420p",
    ...(hasAudio ? ["-c:a", "aac", "-b:a", "128k", "-ac", "2", "-ar", "48000"] : []),
    "-map_metadata", "-1",
    "-movflags", "+faststart",
    file(output),
  ];
}

/** The concat demuxer's list: plain names beside the list itself, which its safe mode accepts. */
export function joinList(partNames: readonly string[]): string {
  return partNames.map((name) => `file '${name}'\n`).join("");
}

/** Joins clips cut with `cutArgs` by copying their streams one after another. */
export function joinArgs(listPath: string, output: string): string[] {
  return ["-y", "-f", "concat", "-safe", "1", "-i", file(listPath), "-c", "copy", "-movflags", "+faststart", file(output)];
}
