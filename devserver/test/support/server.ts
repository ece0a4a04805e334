import { type ChildProcess, spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { request as httpRequest } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { mintSession } from "../../src/cli/mint-session.js";

const ROOT = resolve(import.meta.dirname, "..", "..");

export interface RunningServer {
  url: string;
  dataDir: string;
  child: ChildProcess;
  /** Everything the server wrote, for failure messages and log checks. */
  output(): string;
  alive(): boolean;
  stop(): Promise<void>;
}

/**
 * Starts the real server (the same entry point as `npm start`) on a free port, with a fresh data
 * folder unless one is given (a given one is left in place on stop), and waits for its ready line.
 */
export async function startServer(
  args: string[] = [],
  options: { env?: Record<string, string>; dataDir?: string } = {},
): Promise<RunningServer> {
  const ownFolder = options.dataDir === undefined;
  const dataDir = options.dataDir ?? mkdtempSync(join(tmpdir(), "rs-devserver-"));
  const child = spawn(
    process.execPath,
    ["--import", "tsx", join(ROOT, "src", "main.ts"), "--port", "0", "--data", dataDir, "--log-level", "info", ...args],
    { cwd: ROOT, env: { ...process.env, ...options.env }, stdio: ["ignore", "pipe", "pipe"] },
  );
  let output = "";
  child.stdout!.on("data", (chunk) => (output += chunk));
  child.stderr!.on("data", (chunk) => (output += chunk));
  let exited = false;
  child.on("exit", () => (exited = true));

  const ready = new Promise<string>((resolveUrl, reject) => {
    const timer = setTimeout(() => reject(new Error(`server did not start:\n${output}`)), 30_000);
    const check = () => {
      const line = output.split("\n").find((l) => l.startsWith('{"ready":true'));
      if (line) {
        clearTimeout(timer);
        resolveUrl(JSON.parse(line).url as string);
      }
    };
    child.stdout!.on("data", check);
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`server exited with ${code}:\n${output}`));
    });
  });
  let url: string;
  try {
    url = await ready;
  } catch (error) {
    // A server that never came up leaves neither a process nor a folder behind.
    if (!exited) child.kill("SIGKILL");
    if (ownFolder) rmSync(dataDir, { recursive: true, force: true });
    throw error;
  }

  return {
    url,
    dataDir,
    child,
    output: () => output,
    alive: () => !exited,
    stop: async () => {
      if (!exited) {
        const done = new Promise((r) => child.once("exit", r));
        child.kill("SIGTERM");
        await done;
      }
      if (ownFolder) rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

export function mint(server: RunningServer, local: string, ttl: { access?: number; refresh?: number } = {}) {
  return mintSession({
    dataDir: server.dataDir,
    email: `${local}@demo.rallyscope.app`,
    accessTokenTtlSeconds: ttl.access,
    refreshTokenTtlSeconds: ttl.refresh,
  });
}

export interface ApiAnswer {
  status: number;
  headers: Headers;
  body: any;
}

export async function api(
  server: RunningServer,
  path: string,
  options: { method?: string; token?: string; json?: unknown; body?: string; headers?: Record<string, string> } = {},
): Promise<ApiAnswer> {
  const headers: Record<string, string> = { Accept: "application/json", ...options.headers };
  if (options.token) headers.Authorization = `Bearer ${options.token}`;
  let body = options.body;
  if (options.json !== undefined) {
    body = JSON.stringify(options.json);
    headers["Content-Type"] ??= "application/json";
  }
  const response = await fetch(`${server.url}${path}`, { method: options.method ?? "GET", headers, body });
  const text = await response.text();
  let parsed: unknown = text;
  try {
    parsed = text ? JSON.parse(text) : undefined;
  } catch {
    // Not JSON: keep the text.
  }
  return { status: response.status, headers: response.headers, body: parsed };
}

/** A request whose path goes out exactly as written (fetch would normalise dot segments). */
export function rawRequest(
  server: RunningServer,
  path: string,
  method = "GET",
  headers: Record<string, string> = {},
): Promise<{ status: number; headers: Record<string, string | string[] | undefined>; body: Buffer }> {
  const { hostname, port } = new URL(server.url);
  return new Promise((resolveAnswer, reject) => {
    const req = httpRequest({ host: hostname, port, path, method, headers }, (res) => {
      const chunks: Buffer[] = [];
      res.on("data", (c: Buffer) => chunks.push(c));
      res.on("end", () => resolveAnswer({ status: res.statusCode!, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on("error", reject);
    });
    req.on("error", reject);
    req.end();
  });
}

export const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));
