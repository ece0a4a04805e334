// Latency of the hot paths on loopback: an authenticated API read and a video range read.
// Bounded (fixed request counts), prints numbers, asserts nothing. Run: npm run bench
import { performance } from "node:perf_hooks";
import { mint, startServer } from "../test/support/server.js";

const ROUNDS = { profile: 1000, range: 300 } as const;

function summary(name: string, samples: number[]): string {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))]!.toFixed(2);
  const total = samples.reduce((a, b) => a + b, 0);
  return `${name.padEnd(22)} n=${samples.length}  p50=${at(0.5)}ms  p95=${at(0.95)}ms  ${(samples.length / (total / 1000)).toFixed(0)} req/s`;
}

async function time(count: number, once: () => Promise<void>): Promise<number[]> {
  const samples: number[] = [];
  for (let i = 0; i < count; i++) {
    const start = performance.now();
    await once();
    samples.push(performance.now() - start);
  }
  return samples;
}

const server = await startServer(["--log-level", "warn"]);
try {
  const { access_token } = mint(server, "coach");
  const headers = { Authorization: `Bearer ${access_token}` };
  const profile = await time(ROUNDS.profile, async () => {
    const response = await fetch(`${server.url}/api/v1/profile`, { headers });
    await response.arrayBuffer();
  });
  const range = await time(ROUNDS.range, async () => {
    const response = await fetch(`${server.url}/assets/videos/demo-rally.mp4`, { headers: { Range: "bytes=1000-65535" } });
    await response.arrayBuffer();
  });
  console.log(summary("GET /api/v1/profile", profile));
  console.log(summary("GET video 64 KiB range", range));
} finally {
  await server.stop();
}
