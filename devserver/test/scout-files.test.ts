import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { type Db, openDatabase } from "../src/db/connection.js";
import { seed, stableId } from "../src/demo/seed.js";
import { canManageMatchMedia, canSetPrimaryScout } from "../src/domain/match-access.js";
import { attachScoutFile } from "../src/domain/scout-files.js";
import { demoScoutFile } from "./support/demo-scout-file.js";

const FIXTURES = resolve(import.meta.dirname, "..", "..", "fixtures", "scout");
const match = (slug: string) => stableId(`match:${slug}`);
const user = (local: string) => stableId(`user:${local}`);

describe("scout files and match rights over the demo data", () => {
  let dataDir: string;
  let db: Db;
  const fileRow = (id: string) =>
    db.prepare("SELECT * FROM scout_files WHERE id = ?").get(id) as Record<string, string | number | null>;
  const rows = (table: "scout_sets" | "scout_actions", id: string) =>
    (db.prepare(`SELECT COUNT(*) AS n FROM ${table} WHERE scout_file_id = ?`).get(id) as { n: number }).n;

  beforeAll(() => {
    dataDir = mkdtempSync(join(tmpdir(), "rs-scout-files-"));
    db = openDatabase(dataDir);
    seed(db, dataDir);
  });
  afterAll(() => {
    db.close();
    rmSync(dataDir, { recursive: true, force: true });
  });

  describe("attaching a file", () => {
    it("stores, reads and aggregates the first file of a fixture, recognising teams by alias and any letter case", () => {
      // Aurora Milano vs Vesuvio Napoli, Round 9, not scouted yet.
      const bytes = demoScoutFile(["aurora-milano", "aurora milano"], ["vesuvio-napoli", "VESUVIO NAPOLI PALLAVOLO"], "first");
      const attached = attachScoutFile(db, dataDir, {
        matchId: match("2526-r9"),
        bytes,
        fileName: "round9.dvw",
        uploadedByUserId: user("coach"),
        uploadedByTeamId: stableId("team:aurora-milano"),
      });
      expect(attached).toMatchObject({ status: "parsed", is_primary: true, team_match_status: "ok" });
      const row = fileRow(attached.id);
      expect(row).toMatchObject({
        match_id: match("2526-r9"),
        object_key: `scouts/${match("2526-r9")}/${attached.id}.dvw`,
        file_name: "round9.dvw",
        encoding: "windows-1252",
        scout_home_name: "aurora milano",
        scout_away_name: "VESUVIO NAPOLI PALLAVOLO",
        home_team_abbr: "AUR",
        away_team_abbr: "VES",
        agrees_with_primary: 1,
      });
      expect(row.parsed_at).toEqual(expect.any(String));
      expect(row.aggregated_at).toEqual(expect.any(String));
      expect(JSON.parse(row.header_json as string).home.name).toBe("aurora milano");
      expect(readFileSync(join(dataDir, "store", ...(row.object_key as string).split("/")))).toEqual(bytes);
      expect(rows("scout_sets", attached.id)).toBe(3);
      expect(rows("scout_actions", attached.id)).toBeGreaterThan(50);
    });

    it("adds a second file beside the primary, or in its place when asked", () => {
      const crossed = demoScoutFile(["vesuvio-napoli", "NAP"], ["aurora-milano", "Aurora Milano"], "second");
      const beside = attachScoutFile(db, dataDir, {
        matchId: match("2526-r9"),
        bytes: crossed,
        fileName: "napoli.dvw",
        uploadedByUserId: user("analyst"),
        uploadedByTeamId: stableId("team:vesuvio-napoli"),
      });
      expect(beside).toMatchObject({ status: "parsed", is_primary: false, team_match_status: "swapped" });
      expect(fileRow(beside.id).aggregated_at).toBeNull();
      // Two simulated matches of three sets: at least one set score differs.
      expect(fileRow(beside.id)).toMatchObject({ agrees_with_primary: 0, disagreement_note: expect.stringMatching(/^Set \d is \d+-\d+ in this file, \d+-\d+ in the primary file$/) });

      const instead = attachScoutFile(db, dataDir, {
        matchId: match("2526-r9"),
        bytes: demoScoutFile(["aurora-milano", "AUR"], ["vesuvio-napoli", "Vesuvio Napoli"], "third"),
        fileName: "replacement.dvw",
        uploadedByUserId: user("coach"),
        uploadedByTeamId: null,
        makePrimary: true,
      });
      expect(instead.is_primary).toBe(true);
      const primaries = db.prepare("SELECT id FROM scout_files WHERE match_id = ? AND is_primary = 1").all(match("2526-r9"));
      expect(primaries).toEqual([{ id: instead.id }]);
    });

    it.each([
      // Titano San Marino vs Faro Genova.
      ["one scheduled team and one stranger", ["faro-genova", "Faro Genova"], ["lago-como", "Lago Como"], "partial"],
      ["two other teams of the league", ["lago-como", "Lago Como"], ["aurora-milano", "Aurora Milano"], "mismatch"],
      ["names nobody knows", ["lago-como", "Lakeside"], ["faro-genova", "Lighthouse"], "unknown"],
    ] as const)("marks a file with %s", (_label, home, away, status) => {
      const attached = attachScoutFile(db, dataDir, {
        matchId: match("2526-r10"),
        bytes: demoScoutFile([home[0], home[1]], [away[0], away[1]], status),
        fileName: `${status}.dvw`,
        uploadedByUserId: user("trusted"),
        uploadedByTeamId: null,
      });
      expect(attached.team_match_status).toBe(status);
    });

    it("keeps the first such file out of analytics even as primary", () => {
      const first = db.prepare("SELECT is_primary, aggregated_at FROM scout_files WHERE match_id = ? ORDER BY created_at, rowid LIMIT 1").get(match("2526-r10"));
      expect(first).toEqual({ is_primary: 1, aggregated_at: null });
    });

    it.each([
      ["an empty file", new Uint8Array()],
      ["a text that is no scout file", Buffer.from("hello\r\nworld\r\n")],
    ])("records %s as failed, never primary, without data", (_label, bytes) => {
      const attached = attachScoutFile(db, dataDir, {
        matchId: match("2526-sf"),
        bytes,
        fileName: "broken.dvw",
        uploadedByUserId: user("coach"),
        uploadedByTeamId: null,
      });
      expect(attached).toMatchObject({ status: "failed", is_primary: false });
      const row = fileRow(attached.id);
      expect(row.parsed_at).toBeNull();
      expect(JSON.parse(row.issues_json as string)).toHaveLength(1);
      expect(rows("scout_sets", attached.id)).toBe(0);
      expect(existsSync(join(dataDir, "store", ...(row.object_key as string).split("/")))).toBe(true);
    });

    it("reads a file cut off mid-way, keeping what it could", () => {
      const attached = attachScoutFile(db, dataDir, {
        matchId: match("2526-sf"),
        bytes: readFileSync(join(FIXTURES, "testing_truncated.dvw")),
        fileName: "testing_truncated.dvw",
        uploadedByUserId: user("coach"),
        uploadedByTeamId: null,
      });
      expect(attached).toMatchObject({ status: "parsed", is_primary: true, team_match_status: "unknown" });
      expect(JSON.parse(fileRow(attached.id).issues_json as string).length).toBeGreaterThan(0);
      expect(rows("scout_actions", attached.id)).toBeGreaterThan(0);
    });

    it.each([
      // The program's licence belongs to the home club; the file names the scout.
      ["stuttgart-schwerin-2018.dvw", "Andreas Bühler"],
      ["190301_kats_beds.dvw", null],
    ])("stores who scouted %s", (name, scoutedBy) => {
      const attached = attachScoutFile(db, dataDir, {
        matchId: match("2526-sf"),
        bytes: readFileSync(join(FIXTURES, name)),
        fileName: name,
        uploadedByUserId: user("coach"),
        uploadedByTeamId: null,
      });
      expect(fileRow(attached.id).scouted_by).toBe(scoutedBy);
    });

    it("gives a private match's files no team status, and aggregates them", () => {
      const attached = attachScoutFile(db, dataDir, {
        matchId: match("analyst-friendly"),
        bytes: demoScoutFile(["vesuvio-napoli", "Vesuvio Napoli"], ["lago-como", "Somebody"], "private"),
        fileName: "second.dvw",
        uploadedByUserId: user("analyst"),
        uploadedByTeamId: null,
        makePrimary: true,
      });
      expect(attached).toMatchObject({ team_match_status: null, is_primary: true });
      expect(fileRow(attached.id).aggregated_at).toEqual(expect.any(String));
    });
  });

  describe("who may manage a match's media", () => {
    it.each([
      ["a head coach, for the team's own fixture", "coach", "2526-r1", true],
      ["a head coach, for the team's fixture last season", "coach", "2425-r8", true],
      ["a head coach, for other teams' fixture", "coach", "2526-r3", false],
      ["a scoutman, for the team's away fixture", "scout", "2526-r5", true],
      ["a scoutman, for another team's fixture", "scout", "2526-r1", false],
      ["a trusted member with upload extras, anywhere in the edition", "trusted", "2526-r3", true],
      ["a trusted member, in another edition", "trusted", "2425-r1", false],
      ["an assistant with only the sync extra", "assistant", "2526-r1", false],
      ["a player", "player", "2526-r1", false],
      ["an administrator, by role alone", "admin", "2526-r1", false],
      ["a super admin", "superadmin", "2526-r3", true],
      ["a super admin, for someone's private match", "superadmin", "analyst-friendly", false],
      ["the owner of a private match", "analyst", "analyst-friendly", true],
      ["anyone, for a match that does not exist", "superadmin", "no-such-match", false],
    ])("%s", (_label, local, slug, allowed) => {
      expect(canManageMatchMedia(db, user(local), match(slug))).toBe(allowed);
    });

    it("counts an upload extra on a membership for the whole edition", () => {
      const membership = stableId("membership:player:aurora-milano:2025-2026");
      db.prepare("INSERT INTO membership_permissions (membership_id, permission) VALUES (?, 'upload_scout')").run(membership);
      expect(canManageMatchMedia(db, user("player"), match("2526-r3"))).toBe(true);
      expect(canManageMatchMedia(db, user("player"), match("2425-r1"))).toBe(false);
    });

    it.each([
      ["an administrator, whose role holds manage_matches", "admin", "2526-r2", true],
      ["a head coach", "coach", "2526-r2", false],
      ["a super admin", "superadmin", "2526-r2", true],
      ["the owner of a private match", "analyst", "analyst-friendly", true],
      ["an administrator, for someone's private match", "admin", "analyst-friendly", false],
    ])("choosing the primary file: %s", (_label, local, slug, allowed) => {
      expect(canSetPrimaryScout(db, user(local), match(slug))).toBe(allowed);
    });
  });
});
