import { spawn } from "node:child_process";
import { createHash, randomBytes } from "node:crypto";
import { existsSync } from "node:fs";
import { mkdir, mkdtemp, rename, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

/**
 * The demo match's video: a court with a moving ball under a large scout clock, so that anyone
 * can see whether a rally's scout time lands on the right second when seeking. Video second 0
 * shows `startClock`; it runs through the whole first set of the demo file, whose last touch
 * comes a little before the 27th minute.
 */
export const DEMO_MATCH_VIDEO = {
  startClock: "20.30.00",
  seconds: 28 * 60,
  fileName: "demo-match.mp4",
  width: 640,
  height: 360,
  fps: 25,
} as const;

/** Where set-up leaves the encoded video for every server and test to copy. */
export const DEFAULT_VIDEO_CACHE_DIR = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..", "..", ".cache");

const FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const ENCODE_TIMEOUT_MS = 10 * 60_000;

/** An option value inside a filter graph: escaped once for the filter's options, once for the graph. */
function filterValue(text: string): string {
  return text.replace(/[\\':]/g, "\\$&").replace(/[\\'[\],;]/g, "\\$&");
}

function clockSeconds(clock: string): number {
  const [h, m, s] = clock.split(".").map(Number) as [number, number, number];
  return h * 3600 + m * 60 + s;
}

interface Recipe {
  /** Text templates that drawtext expands per frame; they go to files to escape the escaping. */
  texts: { clock: string; time: string };
  /** ffmpeg arguments, with {clock}, {time} and {out} standing for the files. */
  args: string[];
}

function recipe(): Recipe {
  const { seconds, width, height, fps } = DEMO_MATCH_VIDEO;
  const font = existsSync(FONT_FILE) ? `fontfile=${filterValue(FONT_FILE)}` : "font=DejaVu Sans";
  const court = { x: 80, y: 70, w: width - 160, h: height - 140 };
  const courtLines = [
    `drawbox=x=${court.x}:y=${court.y}:w=${court.w}:h=${court.h}:color=0xD2691E:t=fill`,
    `drawbox=x=${court.x}:y=${court.y}:w=${court.w}:h=${court.h}:color=white:t=3`,
    `drawbox=x=${width / 2 - 2}:y=${court.y}:w=4:h=${court.h}:color=white:t=fill`,
  ];
  // The court never changes, so it is drawn on one frame that is then repeated: filling boxes on
  // every frame cost more than all the rest of the encode.
  const background = [
    `color=c=0x2E7D32:s=${width}x${height}:r=${fps}:d=1`,
    ...courtLines,
    "loop=loop=-1:size=1",
    `trim=end_frame=${seconds * fps}`,
    `setpts=N/(${fps}*TB)`,
  ];
  const filters = [
    `drawtext=${font}:text=${filterValue("●")}:fontsize=36:fontcolor=yellow` +
      `:x=${court.x + 10}+${court.w - 60}*(0.5+0.5*sin(t*1.3)):y=${court.y + 10}+${court.h - 50}*abs(sin(t*2.1))`,
    `drawtext=${font}:textfile={clock}:fontsize=64:fontcolor=white:borderw=3:x=(w-tw)/2:y=8`,
    `drawtext=${font}:textfile={time}:fontsize=28:fontcolor=white:borderw=2:x=(w-tw)/2:y=h-th-10`,
  ];
  return {
    texts: {
      // Within drawtext's expansion a colon separates arguments, so the clock's own are escaped.
      clock: `%{pts:gmtime:${clockSeconds(DEMO_MATCH_VIDEO.startClock)}:%H\\:%M\\:%S}`,
      time: "video %{pts:gmtime:0:%M\\:%S}  (%{eif:t:d} s)",
    },
    args: [
      ...["-hide_banner", "-loglevel", "error", "-nostdin", "-y"],
      ...["-f", "lavfi", "-i", background.join(",")],
      ...["-vf", filters.join(",")],
      ...["-c:v", "libx264", "-profile:v", "main", "-preset", "veryfast", "-crf", "28"],
      // A key frame every two seconds keeps seeking snappy.
      ...["-g", String(fps * 2), "-pix_fmt", "yuv420p", "-movflags", "+faststart", "-an", "-f", "mp4", "{out}"],
    ],
  };
}

function runFfmpeg(args: string[]): Promise<string | null> {
  return new Promise((done) => {
    let stderr = "";
    const child = spawn("ffmpeg", args, { stdio: ["ignore", "ignore", "pipe"] });
    const timer = setTimeout(() => child.kill("SIGKILL"), ENCODE_TIMEOUT_MS);
    child.stderr.on("data", (chunk: Buffer) => (stderr = (stderr + chunk.toString()).slice(-2000)));
    child.on("error", (error: NodeJS.ErrnoException) => {
      clearTimeout(timer);
      done(error.code === "ENOENT" ? "ffmpeg was not found" : `ffmpeg could not start (${error.message})`);
    });
    child.on("close", (code, signal) => {
      clearTimeout(timer);
      const last = stderr.trim().split("\n").at(-1) ?? "";
      done(code === 0 ? null : `ffmpeg failed (${signal ?? `exit ${code}`})${last ? `: ${last}` : ""}`);
    });
  });
}

/**
 * Where the current recipe's video lies in `cacheDir`, encoded or not: the name carries a hash of
 * everything that shapes the video, so a changed recipe never finds an old file.
 */
export function encodedVideoPath(cacheDir: string): string {
  const { texts, args } = recipe();
  const hash = createHash("sha256").update(JSON.stringify({ DEMO_MATCH_VIDEO, texts, args })).digest("hex").slice(0, 16);
  return join(resolve(cacheDir), `demo-match-${hash}.mp4`);
}

/**
 * Encodes the demo match video into `cacheDir` once and returns its path; changing the recipe encodes
 * it again under a new name (see `encodedVideoPath`). Without a
 * working ffmpeg it warns once and returns null: the demo data then simply has no match video.
 */
export async function ensureDemoMatchVideo(cacheDir: string): Promise<string | null> {
  const { texts, args } = recipe();
  const target = encodedVideoPath(cacheDir);
  if (existsSync(target)) return target;

  await mkdir(dirname(target), { recursive: true });
  // Written under a private name and renamed when complete, so a crash or a parallel encode never
  // leaves a half file under the final name.
  const partial = `${target}.${process.pid}-${randomBytes(4).toString("hex")}.part`;
  const work = await mkdtemp(join(tmpdir(), "rs-match-video-"));
  try {
    const clockFile = join(work, "clock.txt");
    const timeFile = join(work, "time.txt");
    await writeFile(clockFile, texts.clock);
    await writeFile(timeFile, texts.time);
    const filled = args.map((arg) =>
      arg === "{out}"
        ? partial
        : arg.replaceAll("{clock}", () => filterValue(clockFile)).replaceAll("{time}", () => filterValue(timeFile)),
    );
    const failure = await runFfmpeg(filled);
    if (failure) {
      console.warn(`demo match video skipped: ${failure}`);
      return null;
    }
    await rename(partial, target);
    return target;
  } finally {
    await rm(partial, { force: true });
    await rm(work, { recursive: true, force: true });
  }
}
