import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { stableId } from "../src/demo/seed.js";
import { DEMO_MATCH_VIDEO } from "../src/demo/videos/match-video-encode.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";

const FIXTURE_CLIP = resolve(import.meta.dirname, "..", "..", "fixtures", "scout", "190301_kats_beds-clip.mp4");

interface SetBody {
  id: string;
  set_number: number;
  video_sync_offset: number;
}
interface ActionBody {
  id: string;
  code: string;
  local_timestamp: string;
  video_seconds: number | null;
}
interface Anchor {
  local_timestamp: string;
  video_offset_seconds: number | null;
}

const seconds = (clock: string) => {
  const [h, m, s] = clock.split(".").map(Number) as [number, number, number];
  return h * 3600 + m * 60 + s;
};

/**
 * The player's scout-to-video mapping without manual points: the first set's line-up anchors,
 * the last one at or before the moment (the first before all), else the clock itself; then the
 * set's offset, never below zero.
 */
function videoSecond(clock: string, anchors: Anchor[], setOffset: number): number {
  const usable = anchors
    .filter((a): a is { local_timestamp: string; video_offset_seconds: number } => a.video_offset_seconds !== null)
    .map((a) => ({ at: seconds(a.local_timestamp), video: a.video_offset_seconds }))
    .sort((a, b) => a.at - b.at);
  const t = seconds(clock);
  const anchor = usable.filter((a) => a.at <= t).at(-1) ?? usable[0];
  const base = anchor ? anchor.video + (t - anchor.at) : t;
  return Math.max(0, base + setOffset);
}

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle]! : (sorted[middle - 1]! + sorted[middle]!) / 2;
};

describe("demo match videos and their scout files", () => {
  let server: RunningServer;
  let token: string;
  const ok = async (path: string) => {
    const answer = await api(server, `/api/v1${path}`, { token });
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };
  /** The first set of a match's primary file, its actions and the anchors the player takes from it. */
  const firstSet = async (slug: string) => {
    const sets = (await ok(`/matches/${stableId(`match:${slug}`)}/scout/sets`)) as SetBody[];
    const set = sets.find((s) => s.set_number === 1)!;
    const points = (await ok(`/matches/scout/sets/${set.id}/points`)) as { lineup_updates: Anchor[] }[];
    const actions = (await ok(`/matches/scout/sets/${set.id}/actions`)) as ActionBody[];
    return { set, actions, anchors: points.flatMap((point) => point.lineup_updates) };
  };

  beforeAll(async () => {
    server = await startServer();
    token = mint(server, "coach").access_token;
  });
  afterAll(async () => {
    await server.stop();
  });

  describe("the encoded demo match video", () => {
    it("shows every touch of set 1 at the second whose burnt-in clock reads the touch's time", async () => {
      const { set, actions, anchors } = await firstSet("2526-r1");
      expect(anchors.some((a) => a.video_offset_seconds !== null)).toBe(true);
      expect(set.video_sync_offset).toBe(0);
      expect(actions.length).toBeGreaterThan(100);
      const start = seconds(DEMO_MATCH_VIDEO.startClock);
      for (const action of actions) {
        expect(videoSecond(action.local_timestamp, anchors, set.video_sync_offset), `${action.code} at ${action.local_timestamp}`).toBe(
          seconds(action.local_timestamp) - start,
        );
      }
    });

    it("lasts past the end of set 1, with time for its last rally to finish", async () => {
      const { set, actions, anchors } = await firstSet("2526-r1");
      const last = Math.max(...actions.map((a) => videoSecond(a.local_timestamp, anchors, set.video_sync_offset)));
      expect(last + 20).toBeLessThanOrEqual(DEMO_MATCH_VIDEO.seconds);
    });
  });

  describe("the real clip and its scout file", () => {
    const slug = "2526-friendly-clip";

    it("aligns set 1 by the median gap between the touches' video seconds and their clock", async () => {
      const { set, actions, anchors } = await firstSet(slug);
      // The file's only line-up entry carries no video second, so nothing else aligns it.
      expect(anchors.every((a) => a.video_offset_seconds === null)).toBe(true);
      const recorded = actions.filter((a) => a.video_seconds !== null);
      expect(recorded.length).toBeGreaterThan(10);
      expect(set.video_sync_offset).toBe(median(recorded.map((a) => a.video_seconds! - seconds(a.local_timestamp))));
    });

    it("puts the serve and most touches within 3 s of the second the scout recorded", async () => {
      const { set, actions, anchors } = await firstSet(slug);
      const miss = (a: ActionBody) => Math.abs(videoSecond(a.local_timestamp, anchors, set.video_sync_offset) - a.video_seconds!);
      const recorded = actions.filter((a) => a.video_seconds !== null);
      expect(miss(recorded[0]!)).toBeLessThanOrEqual(3);
      // The scout keyed the later touches of the rally in late (the clock runs 22 s over 14 s of
      // video), so no single offset can keep every touch within 3 s; the median holds most of them.
      expect(recorded.filter((a) => miss(a) <= 3).length * 2).toBeGreaterThan(recorded.length);
    });
  });

  describe("playing the videos", () => {
    it.each([
      ["the encoded demo video", "2526-r1", "Main camera", () => readFileSync(join(server.dataDir, "store", "videos", "demo-match.mp4"))],
      ["the real clip, as it came", "2526-friendly-clip", "Court-side clip", () => readFileSync(FIXTURE_CLIP)],
    ])("lists %s with an address that answers byte ranges as video/mp4", async (_label, slug, label, bytes) => {
      const detail = await ok(`/matches/${stableId(`match:${slug}`)}`);
      expect(detail.videos).toEqual([{ id: expect.any(String), label, video_url: expect.any(String), uploaded_by_user_id: stableId("user:coach") }]);
      const url = detail.videos[0].video_url as string;
      expect(url.startsWith(`${server.url}/assets/videos/`)).toBe(true);
      const file = bytes();
      // As a video element asks: the head first, then a stretch from the middle.
      for (const [start, end] of [[0, 1023], [file.length >> 1, (file.length >> 1) + 65_535]] as const) {
        const response = await fetch(url, { headers: { Range: `bytes=${start}-${end}` } });
        expect(response.status).toBe(206);
        expect(response.headers.get("content-type")).toBe("video/mp4");
        expect(response.headers.get("accept-ranges")).toBe("bytes");
        expect(response.headers.get("content-range")).toBe(`bytes ${start}-${end}/${file.length}`);
        expect(Buffer.from(await response.arrayBuffer()).equals(file.subarray(start, end + 1))).toBe(true);
      }
    });
  });
});
