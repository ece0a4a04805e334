import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import type { Db } from "../db/connection.js";
import { alignToRecordedVideo } from "../domain/recorded-video-sync.js";
import { attachScoutFile, scoutObjectKey } from "../domain/scout-files.js";
import { storeDir } from "../objects/layout.js";
import { objectPath } from "../objects/paths.js";
import type { Position, TeamOptions } from "../scout/generator/options.js";
import { cachedScoutFile } from "./scout-file-cache.js";
import { demoRoster, type DemoRosterPlayer, type RosterPosition } from "./rosters.js";
import { DEMO_MATCH_VIDEO } from "./videos/match-video-encode.js";

/** How scouts write each demo team in their files; every short name and code is a team alias. */
export const TEAM_SCOUT_NAMES: Record<string, { short: string; code: string; coach: string; venue: string }> = {
  "aurora-milano": { short: "Aurora Milano", code: "AUR", coach: "Giulia Rossi", venue: "PalaAurora" },
  "lago-como": { short: "Lago Como", code: "COM", coach: "Marco Fabris", venue: "Palasport Lariano" },
  "dolomiti-trento": { short: "Dolomiti Trento", code: "TRE", coach: "Andrea Piazza", venue: "PalaDolomiti" },
  "faro-genova": { short: "Faro Genova", code: "GEN", coach: "Luca Ferretti", venue: "Palazzetto della Lanterna" },
  "vesuvio-napoli": { short: "Vesuvio Napoli", code: "NAP", coach: "Enzo Russo", venue: "PalaVesuvio" },
  "laguna-venezia": { short: "Laguna Venezia", code: "VEN", coach: "Paolo Zennaro", venue: "Palasport Arsenale" },
  "titano-san-marino": { short: "Titano San Marino", code: "SMR", coach: "Davide Gatti", venue: "Multieventi Serravalle" },
};

/** A scout file of a demo match: generated from the squads, or a real file from the fixtures. */
export type DemoScout =
  | {
      kind: "generated";
      /** Uploader's demo account. */
      by: string;
      /** The team whose scout wrote the file; it goes down as home, as scouts record their own side. */
      ownSide?: "home" | "away";
      /** Teams written in the file instead of the fixture's, by slug (a file sent for the wrong match). */
      teamsInFile?: [string, string];
      scoutedBy: string;
      /** The match video this file is aligned with: its name and the clock it shows at second 0. */
      video?: { fileName: string; startClock: string };
      /** Attacks are dug far more often than usual, so rallies run long. */
      longRallies?: boolean;
      /** Teams, by slug, whose second setter starts the match instead of the first. */
      secondSetterStarts?: string[];
    }
  | {
      kind: "real";
      by: string;
      file: string;
      /** The file's touches carry the seconds of the match's video: its sets are aligned by them. */
      alignedByVideoSeconds?: boolean;
    };

export interface DemoMatch {
  slug: string;
  edition: string;
  round: string | null;
  home: string;
  away: string;
  /** UTC instant; midnight means the start time is not set yet. Null: not scheduled yet. */
  date: string | null;
  /** How the scouted match went, the same in every file of it. */
  result?: { sets: 3 | 4 | 5; winner: "home" | "away" };
  scouts?: DemoScout[];
  /** A scout file just uploaded and not yet read. */
  processing?: { by: string };
  /** The single video of the older API, without an entry in the video list. */
  legacyVideo?: boolean;
  /** Gets a video as its first one: the encoded demo match video, or the real clip of the fixtures. */
  matchVideo?: { by: string; label: string; source: "encoded" | "fixture-clip" };
  /** A video upload somebody is running, with its progress. */
  uploading?: { by: string; percentage: number };
}

const LAST = "2024-2025";
const THIS = "2025-2026";

export const DEMO_MATCHES: DemoMatch[] = [
  // Last season is public and finished.
  {
    slug: "2425-r1", edition: LAST, round: "Round 1", home: "aurora-milano", away: "lago-como",
    date: "2024-10-12T18:00:00.000Z", result: { sets: 3, winner: "home" },
    scouts: [{ kind: "generated", by: "coach", scoutedBy: "Giulia Rossi" }],
  },
  {
    slug: "2425-r2", edition: LAST, round: "Round 2", home: "dolomiti-trento", away: "faro-genova",
    date: "2024-10-19T17:30:00.000Z", result: { sets: 4, winner: "away" },
    scouts: [{ kind: "generated", by: "superadmin", scoutedBy: "Stefano Ricci" }],
  },
  {
    slug: "2425-r3", edition: LAST, round: "Round 3", home: "vesuvio-napoli", away: "laguna-venezia",
    date: "2024-10-26T19:00:00.000Z", legacyVideo: true,
  },
  {
    slug: "2425-r5", edition: LAST, round: "Round 5", home: "lago-como", away: "vesuvio-napoli",
    date: "2024-11-09T18:00:00.000Z", result: { sets: 3, winner: "away" },
    scouts: [{ kind: "generated", by: "superadmin", scoutedBy: "Chiara Marino" }],
  },
  { slug: "2425-r8", edition: LAST, round: "Round 8", home: "faro-genova", away: "aurora-milano", date: "2024-11-30T18:00:00.000Z" },
  {
    slug: "2425-sf", edition: LAST, round: "Semifinal", home: "aurora-milano", away: "dolomiti-trento",
    date: "2025-04-26T18:00:00.000Z", result: { sets: 5, winner: "home" },
    scouts: [{ kind: "generated", by: "coach", scoutedBy: "Giulia Rossi" }],
  },

  // This season is for members, and under way.
  {
    // A real file from another league sent for a pre-season friendly: its teams resolve to nobody.
    slug: "2526-friendly", edition: THIS, round: "Friendly", home: "aurora-milano", away: "dolomiti-trento",
    date: "2025-09-20T17:00:00.000Z",
    scouts: [{ kind: "real", by: "coach", file: "190301_kats_beds.dvw" }],
  },
  {
    // The first rally of that same real match, with the camera's clip of it.
    slug: "2526-friendly-clip", edition: THIS, round: "Friendly", home: "aurora-milano", away: "lago-como",
    date: "2025-09-27T16:00:00.000Z",
    scouts: [{ kind: "real", by: "coach", file: "190301_kats_beds-clip.dvw", alignedByVideoSeconds: true }],
    matchVideo: { by: "coach", label: "Court-side clip", source: "fixture-clip" },
  },
  {
    slug: "2526-r1", edition: THIS, round: "Round 1", home: "aurora-milano", away: "dolomiti-trento",
    date: "2025-10-11T18:30:00.000Z", result: { sets: 4, winner: "home" },
    scouts: [{ kind: "generated", by: "coach", scoutedBy: "Giulia Rossi", video: DEMO_MATCH_VIDEO }],
    matchVideo: { by: "coach", label: "Main camera", source: "encoded" },
  },
  {
    // Both clubs scouted it; Aurora's scout put Aurora at home.
    slug: "2526-r2", edition: THIS, round: "Round 2", home: "lago-como", away: "aurora-milano",
    date: "2025-10-18T18:30:00.000Z", result: { sets: 3, winner: "away" },
    scouts: [
      { kind: "generated", by: "scout", scoutedBy: "Chiara Marino" },
      { kind: "generated", by: "coach", ownSide: "away", scoutedBy: "Giulia Rossi" },
    ],
  },
  {
    slug: "2526-r3", edition: THIS, round: "Round 3", home: "faro-genova", away: "laguna-venezia",
    date: "2025-10-25T18:00:00.000Z", result: { sets: 3, winner: "home" },
    scouts: [{ kind: "generated", by: "trusted", teamsInFile: ["dolomiti-trento", "vesuvio-napoli"], scoutedBy: "Stefano Ricci" }],
  },
  {
    slug: "2526-r4", edition: THIS, round: "Round 4", home: "vesuvio-napoli", away: "titano-san-marino",
    date: "2025-11-01T19:00:00.000Z", result: { sets: 3, winner: "home" }, processing: { by: "trusted" },
  },
  {
    slug: "2526-r5", edition: THIS, round: "Round 5", home: "dolomiti-trento", away: "lago-como",
    date: "2025-11-08T18:00:00.000Z", result: { sets: 4, winner: "home" },
    scouts: [{ kind: "generated", by: "scout", ownSide: "away", scoutedBy: "Chiara Marino" }],
  },
  {
    slug: "2526-r6", edition: THIS, round: "Round 6", home: "laguna-venezia", away: "aurora-milano",
    date: "2025-11-15T19:30:00.000Z", uploading: { by: "coach", percentage: 42 },
  },
  {
    // Five sets of long rallies, over 2,000 touches: the big file the analysis screens are timed on.
    slug: "2526-r7", edition: THIS, round: "Round 7", home: "vesuvio-napoli", away: "dolomiti-trento",
    date: "2025-11-22T19:00:00.000Z", result: { sets: 5, winner: "away" },
    scouts: [{ kind: "generated", by: "superadmin", scoutedBy: "Stefano Ricci", longRallies: true }],
  },
  // Fixtures to come: a day without a start time, or not even a day.
  { slug: "2526-r9", edition: THIS, round: "Round 9", home: "aurora-milano", away: "vesuvio-napoli", date: "2026-04-11T00:00:00.000Z" },
  { slug: "2526-r10", edition: THIS, round: "Round 10", home: "titano-san-marino", away: "faro-genova", date: "2026-04-18T00:00:00.000Z" },
  { slug: "2526-r11", edition: THIS, round: "Round 11", home: "lago-como", away: "laguna-venezia", date: null },
  { slug: "2526-sf", edition: THIS, round: "Semifinal", home: "aurora-milano", away: "lago-como", date: null },
];

/** The analyst's own friendly, outside any league. */
export const DEMO_PRIVATE_MATCH = {
  slug: "analyst-friendly",
  owner: "analyst",
  team: "vesuvio-napoli",
  opponent: "Polisportiva Ischia",
  location: "PalaVesuvio",
  date: "2025-09-13T00:00:00.000Z",
};

const GENERATOR_POSITION: Record<RosterPosition, Position> = {
  Setter: "setter",
  Opposite: "opposite",
  "Outside Hitter": "outside",
  "Middle Blocker": "middle",
  Libero: "libero",
};

export function scoutTeam(name: string, code: string, coach: string, squad: DemoRosterPlayer[]): TeamOptions {
  return {
    name,
    code,
    coach,
    roster: squad.map((player) => ({
      jersey: player.jersey,
      firstName: player.firstName,
      lastName: player.lastName,
      position: GENERATOR_POSITION[player.position],
    })),
  };
}

export interface DemoWorld {
  db: Db;
  dataDir: string;
  leagueName: string;
  editionIds: Record<string, string>;
  teams: Record<string, { id: string; name: string; city: string }>;
  userIds: Record<string, string>;
  /** The team a demo account uploads for in an edition, if any. */
  uploaderTeam(local: string, edition: string): string | null;
  squad(team: string, edition: string): DemoRosterPlayer[];
  /** The same id for the same name on every reset. */
  stableId(name: string): string;
}

/** Scout clock of the scheduled start in Italy, near enough for a demo file: UTC plus two hours. */
function localTime(date: string | null): string {
  if (date === null) return "20:30:00";
  const d = new Date(date);
  const hours = (d.getUTCHours() + 2) % 24;
  return `${String(hours).padStart(2, "0")}:${String(d.getUTCMinutes()).padStart(2, "0")}:00`;
}

function generatedFile(world: DemoWorld, match: DemoMatch, scout: Extract<DemoScout, { kind: "generated" }>, index: number): Buffer {
  const [fileHome, fileAway] = scout.teamsInFile ?? (scout.ownSide === "away" ? [match.away, match.home] : [match.home, match.away]);
  const team = (slug: string) => {
    const names = TEAM_SCOUT_NAMES[slug]!;
    const squad = world.squad(slug, match.edition);
    const options = scoutTeam(names.short, names.code, names.coach, squad);
    const setters = squad.filter((player) => player.position === "Setter");
    return scout.secondSetterStarts?.includes(slug) ? { ...options, startingSetter: setters[1]!.jersey } : options;
  };
  const day = (match.date ?? "2025-01-01").slice(0, 10);
  const crossed = fileHome === match.away;
  const flip = (side: "home" | "away") => (side === "home" ? "away" : "home");
  const result = match.result && { sets: match.result.sets, winner: crossed ? flip(match.result.winner) : match.result.winner };
  return cachedScoutFile({
    seed: `rallyscope-demo:${match.slug}:${index}`,
    home: team(fileHome),
    away: team(fileAway),
    date: day,
    time: localTime(match.date),
    competition: `${world.leagueName} ${match.edition}`,
    phase: match.round ?? "",
    venue: TEAM_SCOUT_NAMES[match.home]!.venue,
    city: world.teams[match.home]!.city,
    referees: ["Laura Bassi", "Pietro Conte"],
    scoutedBy: scout.scoutedBy,
    ...result,
    ...(scout.longRallies ? { longRallies: true } : {}),
    ...(scout.video
      ? { startClock: scout.video.startClock, videoFileName: scout.video.fileName, videoStartClock: scout.video.startClock }
      : {}),
  });
}

/** When each season's fixtures were put in. */
const SCHEDULED: Record<string, string> = {
  "2023-2024": "2023-09-08T09:00:00.000Z",
  [LAST]: "2024-09-10T09:00:00.000Z",
  [THIS]: "2025-09-05T09:00:00.000Z",
};

/** Fixtures, their scout files (through the same path as an upload), videos and running uploads. */
export function seedDemoMatches(
  world: DemoWorld,
  matches: readonly DemoMatch[],
  fixturesDir: string,
  videoKeys: { match: string; legacy: string; fixtureClip: string | null },
): void {
  const { db } = world;
  const insertMatch = db.prepare(
    `INSERT INTO matches (id, edition_id, home_team_id, away_team_id, home_team_name, away_team_name, round, location, date,
                          is_private, legacy_video_key, created_at, updated_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)`,
  );
  for (const match of matches) {
    const id = world.stableId(`match:${match.slug}`);
    const [home, away] = [world.teams[match.home]!, world.teams[match.away]!];
    const created = SCHEDULED[match.edition]!;
    insertMatch.run(id, world.editionIds[match.edition], home.id, away.id, home.name, away.name, match.round,
      `${TEAM_SCOUT_NAMES[match.home]!.venue}, ${home.city}`, match.date, match.legacyVideo ? videoKeys.legacy : null, created, created);

    attachDemoScouts(world, match, fixturesDir);

    if (match.processing) {
      // Stored like any upload, only the reading has not happened yet.
      const scoutId = world.stableId(`scout:${match.slug}:processing`);
      const key = scoutObjectKey(id, scoutId);
      const file = objectPath(storeDir(world.dataDir), key);
      mkdirSync(dirname(file), { recursive: true });
      writeFileSync(file, generatedFile(world, match, { kind: "generated", by: match.processing.by, scoutedBy: "Stefano Ricci" }, 0));
      db.prepare(
        `INSERT INTO scout_files (id, match_id, object_key, file_name, status, uploaded_by_user_id, uploaded_by_team_id, created_at)
         VALUES (?, ?, ?, ?, 'processing', ?, ?, ?)`,
      ).run(scoutId, id, key, `${match.slug}.dvw`, world.userIds[match.processing.by],
        world.uploaderTeam(match.processing.by, match.edition), "2025-11-01T22:15:00.000Z");
    }
    const videoKey = match.matchVideo && (match.matchVideo.source === "encoded" ? videoKeys.match : videoKeys.fixtureClip);
    if (match.matchVideo && videoKey) {
      db.prepare(
        `INSERT INTO match_videos (id, match_id, position, label, object_key, uploaded_by_user_id, created_at)
         VALUES (?, ?, 0, ?, ?, ?, ?)`,
      ).run(world.stableId(`video:${match.slug}:0`), id, match.matchVideo.label, videoKey, world.userIds[match.matchVideo.by], created);
    }
    if (match.uploading) {
      db.prepare("INSERT INTO match_video_uploads (id, match_id, user_id, percentage, started_at) VALUES (?, ?, ?, ?, ?)").run(
        world.stableId(`upload:${match.slug}`), id, world.userIds[match.uploading.by], match.uploading.percentage, "2025-11-16T08:00:00.000Z");
    }
  }
}

/** A demo match's scout files, each through the same path as an upload; the first usable one becomes primary. */
export function attachDemoScouts(world: DemoWorld, match: DemoMatch, fixturesDir: string): void {
  const id = world.stableId(`match:${match.slug}`);
  match.scouts?.forEach((scout, index) => {
    const bytes = scout.kind === "generated" ? generatedFile(world, match, scout, index) : readFixture(fixturesDir, scout.file);
    if (bytes === null) return;
    const attached = attachScoutFile(world.db, world.dataDir, {
      matchId: id,
      bytes,
      fileName: scout.kind === "real" ? scout.file : `${match.slug}-${scout.by}.dvw`,
      uploadedByUserId: world.userIds[scout.by]!,
      uploadedByTeamId: world.uploaderTeam(scout.by, match.edition),
    });
    if (scout.kind === "real" && scout.alignedByVideoSeconds) alignToRecordedVideo(world.db, attached.id);
  });
}

/** A real file from the shared fixtures; a checkout without them simply has one demo file fewer. */
function readFixture(fixturesDir: string, name: string): Buffer | null {
  const file = join(fixturesDir, name);
  return existsSync(file) ? readFileSync(file) : null;
}

export function seedPrivateMatch(world: DemoWorld): void {
  const match = DEMO_PRIVATE_MATCH;
  const id = world.stableId(`match:${match.slug}`);
  const owner = world.userIds[match.owner]!;
  const created = "2025-09-01T10:00:00.000Z";
  const ownerName = world.db.prepare("SELECT first_name || ' ' || last_name AS name FROM users WHERE id = ?").get(owner) as { name: string };
  world.db
    .prepare(
      `INSERT INTO matches (id, edition_id, home_team_id, away_team_id, home_team_name, away_team_name, location, date,
                            is_private, opponent_name, owner_user_id, created_at, updated_at)
       VALUES (?, NULL, NULL, NULL, ?, ?, ?, ?, 1, ?, ?, ?, ?)`,
    )
    .run(id, ownerName.name, match.opponent, match.location, match.date, match.opponent, owner, created, created);
  const own = TEAM_SCOUT_NAMES[match.team]!;
  // A club outside the league: its squad comes from the same name lists, past the league's players.
  const opponentSquad = demoRoster(Object.keys(world.teams).length, "polisportiva-ischia", THIS, false, []);
  const bytes = cachedScoutFile({
    seed: `rallyscope-demo:${match.slug}`,
    home: scoutTeam(own.short, own.code, own.coach, world.squad(match.team, THIS)),
    away: scoutTeam(match.opponent, "ISC", "Gennaro Iovine", opponentSquad),
    date: match.date.slice(0, 10),
    time: "18:00:00",
    competition: "Friendly",
    venue: match.location,
    city: "Napoli",
    scoutedBy: "Irene Moretti",
    sets: 4,
  });
  attachScoutFile(world.db, world.dataDir, {
    matchId: id,
    bytes,
    fileName: "amichevole-ischia.dvw",
    uploadedByUserId: owner,
    uploadedByTeamId: null,
  });
}
