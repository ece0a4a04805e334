import { existsSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { stableId } from "../src/demo/seed.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";
import { withDatabase } from "./support/signin.js";

const match = (slug: string) => stableId(`match:${slug}`);

interface ScoutBody {
  id: string;
  is_primary: boolean;
  uploaded_by_user_id: string;
  team_match_status: string | null;
  agrees_with_primary: boolean;
  disagreement_note: string | null;
}

describe("match media operations", () => {
  let server: RunningServer;
  const tokens: Record<string, string> = {};
  const call = (local: string, method: string, path: string) => api(server, `/api/v1${path}`, { method, token: tokens[local] });
  const detail = async (local: string, slug: string) => {
    const answer = await call(local, "GET", `/matches/${match(slug)}`);
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };
  const scoutsOf = async (slug: string): Promise<ScoutBody[]> => (await detail("admin", slug)).scouts;
  const stored = (key: string) => join(server.dataDir, "store", ...key.split("/"));
  const objectKey = (table: "scout_files" | "match_videos", id: string) =>
    withDatabase(server, (db) => (db.prepare(`SELECT object_key FROM ${table} WHERE id = ?`).get(id) as { object_key: string }).object_key);
  const expectRefused = async (local: string, method: string, path: string, status: number, message: string) => {
    const answer = await call(local, method, path);
    expect(answer.status, `${local} ${method} ${path}`).toBe(status);
    expect(answer.body).toEqual({ message });
  };

  beforeAll(async () => {
    server = await startServer();
    for (const local of ["coach", "scout", "player", "admin", "superadmin", "newcomer", "analyst", "assistant", "trusted"]) {
      tokens[local] = mint(server, local).access_token;
    }
  });
  afterAll(async () => {
    await server.stop();
  });

  describe("re-running aggregation", () => {
    const actionsOf = (scoutFileId: string) =>
      withDatabase(server, (db) => (db.prepare("SELECT COUNT(*) AS n FROM scout_actions WHERE scout_file_id = ?").get(scoutFileId) as { n: number }).n);

    it("writes the primary file's touches when its teams match the fixture", async () => {
      const [file] = await scoutsOf("2425-r1");
      const actions = actionsOf(file!.id);
      expect(actions).toBeGreaterThan(100);
      const answer = await call("admin", "POST", `/admin/matches/${match("2425-r1")}/re-aggregate`);
      expect(answer.status).toBe(200);
      expect(answer.body.data).toEqual({ skipped: false, rows_written: actions });
    });

    it("skips a file whose teams are not the fixture's, and aggregates it once they are fixed", async () => {
      const path = `/admin/matches/${match("2526-r3")}/re-aggregate`;
      expect((await call("admin", "POST", path)).body.data).toEqual({ skipped: true, rows_written: 0 });
      expect((await detail("admin", "2526-r3")).aggregated).toBe(false);

      const [file] = await scoutsOf("2526-r3");
      withDatabase(server, (db) => db.prepare("UPDATE scout_files SET team_match_status = 'ok' WHERE id = ?").run(file!.id));
      expect((await call("admin", "POST", path)).body.data).toEqual({ skipped: false, rows_written: actionsOf(file!.id) });
      expect(await detail("admin", "2526-r3")).toMatchObject({ aggregated: true, scouts_needing_attention: 0 });
    });

    it.each([
      ["no scout file", "2526-r10"],
      ["only a file still being read", "2526-r4"],
    ])("refuses a match with %s", async (_label, slug) => {
      await expectRefused("admin", "POST", `/admin/matches/${match(slug)}/re-aggregate`, 400, "This match has no scout file to aggregate");
    });

    it("is for match managers only", async () => {
      await expectRefused("coach", "POST", `/admin/matches/${match("2425-sf")}/re-aggregate`, 403, "Only match managers can do this");
      await expectRefused("admin", "POST", `/admin/matches/${match("analyst-friendly")}/re-aggregate`, 404, "Match not found");
    });
  });

  describe("choosing the primary scout file", () => {
    it("is for match managers only", async () => {
      const [, second] = await scoutsOf("2526-r2");
      const path = `/admin/matches/${match("2526-r2")}/scouts/${second!.id}/set-primary`;
      await expectRefused("coach", "POST", path, 403, "Only match managers can do this");
      await expectRefused("newcomer", "POST", path, 404, "Match not found");
      await expectRefused("admin", "POST", `/admin/matches/${match("2526-r2")}/scouts/nope/set-primary`, 404, "Scout file not found");
      // A file of another match is no file of this one.
      const [other] = await scoutsOf("2526-r1");
      await expectRefused("admin", "POST", `/admin/matches/${match("2526-r2")}/scouts/${other!.id}/set-primary`, 404, "Scout file not found");
      expect((await scoutsOf("2526-r2")).map((s) => s.is_primary)).toEqual([true, false]);
    });

    it("moves the flag and compares the other files with the new primary", async () => {
      const [first, second] = await scoutsOf("2526-r2");
      const answer = await call("admin", "POST", `/admin/matches/${match("2526-r2")}/scouts/${second!.id}/set-primary`);
      expect(answer.status).toBe(200);
      expect(answer.body.data).toEqual({ id: second!.id, is_primary: true });
      const after = await scoutsOf("2526-r2");
      expect(after.find((s) => s.id === second!.id)).toMatchObject({ is_primary: true, agrees_with_primary: true, disagreement_note: null });
      const old = after.find((s) => s.id === first!.id)!;
      expect(old.is_primary).toBe(false);
      // Both files tell the same winner; the per-set scores of two scouts may still differ.
      expect(old.agrees_with_primary).toBe(old.disagreement_note === null);
    });

    it("refuses a file that could not be read yet", async () => {
      const [processing] = await scoutsOf("2526-r4");
      await expectRefused("admin", "POST", `/admin/matches/${match("2526-r4")}/scouts/${processing!.id}/set-primary`, 400,
        "Only a scout file that was read successfully can be primary");
    });
  });

  describe("deleting one scout file", () => {
    it("lets the uploader delete their own file and nobody else's", async () => {
      const [file] = await scoutsOf("2526-r5");
      expect(file!.uploaded_by_user_id).toBe(stableId("user:scout"));
      const path = `/matches/${match("2526-r5")}/scouts/${file!.id}`;
      await expectRefused("coach", "DELETE", path, 403, "You can only delete files you uploaded");
      await expectRefused("player", "DELETE", path, 403, "You can only delete files you uploaded");
      await expectRefused("newcomer", "DELETE", path, 404, "Match not found");
      const key = objectKey("scout_files", file!.id);
      expect(existsSync(stored(key))).toBe(true);

      const answer = await call("scout", "DELETE", path);
      expect(answer.status).toBe(200);
      expect(answer.body.data).toEqual({ id: file!.id, deleted: true });
      const after = await detail("scout", "2526-r5");
      expect(after).toMatchObject({ scouts: [], scout_count: 0, json_status: "missing", scout_summary: null });
      expect(existsSync(stored(key))).toBe(false);
      await expectRefused("scout", "DELETE", path, 404, "Scout file not found");
    });

    it("hands the primary role to the oldest remaining file when the primary goes", async () => {
      // After the earlier test the coach's file is primary on this match.
      const before = await scoutsOf("2526-r2");
      const primary = before.find((s) => s.is_primary)!;
      const other = before.find((s) => !s.is_primary)!;
      expect(primary.uploaded_by_user_id).toBe(stableId("user:coach"));
      expect((await call("coach", "DELETE", `/matches/${match("2526-r2")}/scouts/${primary.id}`)).status).toBe(200);
      const after = await scoutsOf("2526-r2");
      expect(after).toHaveLength(1);
      expect(after[0]).toMatchObject({ id: other.id, is_primary: true, agrees_with_primary: true });
      expect((await detail("coach", "2526-r2")).json_status).toBe("available");
    });

    it("lets a match manager delete anybody's file", async () => {
      const [file] = await scoutsOf("2425-r2");
      expect(file!.uploaded_by_user_id).toBe(stableId("user:superadmin"));
      expect((await call("admin", "DELETE", `/matches/${match("2425-r2")}/scouts/${file!.id}`)).status).toBe(200);
    });

    it("lets a grant to delete any scout file stand in for the uploader", async () => {
      const [file] = await scoutsOf("2526-r3");
      const path = `/matches/${match("2526-r3")}/scouts/${file!.id}`;
      await expectRefused("assistant", "DELETE", path, 403, "You can only delete files you uploaded");
      withDatabase(server, (db) =>
        db.prepare("INSERT INTO user_permissions (user_id, permission) VALUES (?, 'delete_any_scout')").run(stableId("user:assistant")),
      );
      expect((await call("assistant", "DELETE", path)).status).toBe(200);
    });
  });

  describe("deleting all scout data", () => {
    it("removes every file the caller uploaded", async () => {
      const path = `/matches/${match("2526-friendly")}/upload-scout`;
      await expectRefused("trusted", "DELETE", path, 403, "You can only delete files you uploaded");
      expect((await call("coach", "DELETE", path)).status).toBe(200);
      expect(await detail("coach", "2526-friendly")).toMatchObject({ scouts: [], json_status: "missing", aggregated: true, scouts_needing_attention: 0 });
      await expectRefused("coach", "DELETE", path, 404, "This match has no scout file");
    });

    it("refuses when some file is someone else's, and keeps them all", async () => {
      await expectRefused("coach", "DELETE", `/matches/${match("2425-r5")}/upload-scout`, 403, "You can only delete files you uploaded");
      await expectRefused("player", "DELETE", `/matches/${match("2526-r1")}/upload-scout`, 403, "You can only delete files you uploaded");
      expect(await scoutsOf("2526-r1")).toHaveLength(1);
    });
  });

  describe("videos", () => {
    it("lets the uploader delete a video, after which the match has none", async () => {
      const [video] = (await detail("coach", "2526-r1")).videos;
      const path = `/matches/${match("2526-r1")}/videos/${video.id}`;
      await expectRefused("player", "DELETE", path, 403, "You can only delete files you uploaded");
      await expectRefused("coach", "DELETE", `/matches/${match("2526-r1")}/videos/nope`, 404, "Video not found");
      const file = stored(objectKey("match_videos", video.id));
      expect((await call("coach", "DELETE", path)).status).toBe(200);
      expect(await detail("coach", "2526-r1")).toMatchObject({ videos: [], video_count: 0, video_url: null });
      expect(existsSync(file)).toBe(false);
    });

    it("leaves the legacy video to match managers", async () => {
      const path = `/matches/${match("2425-r3")}/upload-video`;
      await expectRefused("coach", "DELETE", path, 403, "Only match managers can do this");
      expect((await call("admin", "DELETE", path)).status).toBe(200);
      expect((await detail("admin", "2425-r3")).video_url).toBeNull();
      expect(existsSync(stored("videos/legacy-match.mp4"))).toBe(false);
      // The clip other parts of the service serve is a different object and stays.
      expect(existsSync(stored("videos/demo-rally.mp4"))).toBe(true);
      await expectRefused("admin", "DELETE", path, 404, "This match has no video");
    });
  });

  describe("a private match", () => {
    it("is managed by its owner alone, even against a super admin", async () => {
      const [file] = (await detail("analyst", "analyst-friendly")).scouts;
      const path = `/matches/${match("analyst-friendly")}/scouts/${file.id}`;
      await expectRefused("superadmin", "DELETE", path, 404, "Match not found");
      const again = await call("analyst", "POST", `/admin/matches/${match("analyst-friendly")}/re-aggregate`);
      expect(again.body.data.skipped).toBe(false);
      expect((await call("analyst", "DELETE", path)).status).toBe(200);
    });
  });
});
