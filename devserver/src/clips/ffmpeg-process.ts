import { spawn } from "node:child_process";

/** How much of ffmpeg's own error output a failure keeps: the last lines say what went wrong. */
const STDERR_TAIL = 2000;

export class FfmpegError extends Error {
  constructor(
    readonly exitCode: number | null,
    readonly stderr: string,
  ) {
    super(`ffmpeg exited with ${exitCode === null ? "a signal" : `code ${exitCode}`}`);
    this.name = "FfmpegError";
  }
}

/** Seconds of output written so far, from one `out_time_us=` line of `-progress`; undefined for other lines. */
export function progressSeconds(line: string): number | undefined {
  const match = /^out_time_us=(\d+)\s*$/.exec(line);
  return match ? Number(match[1]) / 1_000_000 : undefined;
}

export interface FfmpegRun {
  /** Called with the seconds written so far, as `-progress pipe:1` reports them. */
  onProgress?(seconds: number): void;
  /** Aborting kills the process group and rejects with the signal's reason. */
  signal?: AbortSignal;
}

/**
 * Runs ffmpeg with an argument list (never through a shell) and settles once the process is gone,
 * so a caller that removes the output folder afterwards never races a process still writing there.
 * ffmpeg leads its own process group so one kill reaches anything it starts.
 */
export function runFfmpeg(args: readonly string[], run: FfmpegRun = {}): Promise<void> {
  const { signal, onProgress } = run;
  if (signal?.aborted) return Promise.reject(signal.reason);
  return new Promise((resolve, reject) => {
    const child = spawn("ffmpeg", ["-nostdin", "-hide_banner", "-loglevel", "error", "-nostats", "-progress", "pipe:1", ...args], {
      detached: true,
      stdio: ["ignore", "pipe", "pipe"],
    });
    let stderr = "";
    let pending = "";
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (chunk: string) => {
      pending += chunk;
      const lines = pending.split("\n");
      pending = lines.pop()!;
      for (const line of lines) {
        const seconds = progressSeconds(line);
        if (seconds !== undefined) onProgress?.(seconds);
      }
    });
    child.stderr.setEncoding("utf8");
    child.stderr.on("data", (chunk: string) => {
      stderr = (stderr + chunk).slice(-STDERR_TAIL);
    });

    const kill = () => {
      try {
        if (child.pid !== undefined) process.kill(-child.pid, "SIGKILL");
      } catch {
        // Already gone.
      }
    };
    signal?.addEventListener("abort", kill, { once: true });

    child.on("error", (error) => {
      signal?.removeEventListener("abort", kill);
      reject(error);
    });
    // "close" rather than "exit": the process is reaped and its pipes are drained.
    child.on("close", (code) => {
      signal?.removeEventListener("abort", kill);
      if (signal?.aborted) reject(signal.reason);
      else if (code === 0) resolve();
      else reject(new FfmpegError(code, stderr.trim()));
    });
  });
}
