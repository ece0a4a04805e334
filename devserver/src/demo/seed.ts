import { createHash } from "node:crypto";
import { constants, copyFileSync, existsSync, mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { Db } from "../db/connection.js";
import type { GlobalRole, MembershipRole, Permission } from "../domain/permissions.js";
import { storeDir } from "../objects/layout.js";
import { objectPath } from "../objects/paths.js";
import { avatarSvg, defaultPictures, leagueLogoSvg, teamLogoSvg } from "./images.js";
import { DEMO_MATCHES, type DemoWorld, seedDemoMatches, seedPrivateMatch, TEAM_SCOUT_NAMES } from "./matches.js";
import { demoRoster, type DemoRosterPlayer, type RosterAccount, type RosterPosition } from "./rosters.js";
import { PAST_SEASON, pastSeasonMatches } from "./season.js";
import { cachedDemoMatchVideo } from "./videos/match-video-cache.js";
import { numberedClip } from "./videos/numbered-clip.js";

/** Same name, same id, on every reset: bookmarks and scripts keep working. */
export function stableId(name: string): string {
  const h = createHash("sha256").update(`rallyscope-demo:${name}`).digest("hex");
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-4${h.slice(13, 16)}-a${h.slice(17, 20)}-${h.slice(20, 32)}`;
}

export const DEMO_DOMAIN = "demo.rallyscope.app";
const mail = (local: string) => `${local}@${DEMO_DOMAIN}`;

interface DemoTeam {
  slug: string;
  name: string;
  city: string;
  colours: [string, string];
  /** "custom" draws a crest; the others exercise the clients' fallbacks. */
  logo: "custom" | "default" | "none";
}

export const DEMO_TEAMS: DemoTeam[] = [
  { slug: "aurora-milano", name: "Volley Aurora Milano", city: "Milano", colours: ["#1d4ed8", "#facc15"], logo: "custom" },
  { slug: "lago-como", name: "Pallavolo Lago Como", city: "Como", colours: ["#0f766e", "#e0f2fe"], logo: "custom" },
  { slug: "dolomiti-trento", name: "Dolomiti Trento Volley", city: "Trento", colours: ["#7c2d12", "#fed7aa"], logo: "custom" },
  { slug: "faro-genova", name: "Faro Genova Volley", city: "Genova", colours: ["#be123c", "#fecdd3"], logo: "custom" },
  { slug: "vesuvio-napoli", name: "Vesuvio Napoli Pallavolo", city: "Napoli", colours: ["#4338ca", "#c7d2fe"], logo: "default" },
  { slug: "laguna-venezia", name: "Laguna Venezia Volley", city: "Venezia", colours: ["#047857", "#a7f3d0"], logo: "none" },
  { slug: "titano-san-marino", name: "Titano San Marino Volley", city: "San Marino", colours: ["#0369a1", "#bae6fd"], logo: "custom" },
];

const LEAGUE = {
  slug: "lega-femminile",
  name: "Lega Nazionale Pallavolo Femminile",
  country: "Italy",
  country_code: "IT",
  gender: "female",
};

const EDITIONS = [
  PAST_SEASON,
  { slug: "2024-2025", year: "2024-2025", start: "2024-10-05", end: "2025-05-18", isPublic: true },
  { slug: "2025-2026", year: "2025-2026", start: "2025-10-04", end: "2026-05-17", isPublic: false },
] as const;
type EditionSlug = (typeof EDITIONS)[number]["slug"];

interface DemoMembership {
  team: string | null;
  edition: EditionSlug;
  role: MembershipRole;
  extras?: Permission[];
  /** Answered with the edition only nested, as older clients of the API saw it. */
  nestedEditionOnly?: boolean;
  /** Shirt number and squad position, players only. */
  number?: number;
  position?: RosterPosition;
}

export interface DemoUser {
  local: string;
  first: string;
  last: string;
  gender: "male" | "female";
  role: GlobalRole;
  avatar?: string;
  extras?: Permission[];
  memberships: DemoMembership[];
  /** One line for the README and for people trying the stand-in. */
  about: string;
}

const NOW: EditionSlug = "2025-2026";

export const DEMO_USERS: DemoUser[] = [
  { local: "superadmin", first: "Sara", last: "Conti", gender: "female", role: "super_admin", avatar: "#9f1239",
    memberships: [], about: "everything, including changing other users' global role" },
  { local: "admin", first: "Marco", last: "Bianchi", gender: "male", role: "admin", avatar: "#b91c1c",
    memberships: [], about: "the administration console (users, teams, competitions)" },
  { local: "president", first: "Elena", last: "Ferrari", gender: "female", role: "user", avatar: "#b45309",
    memberships: [{ team: "aurora-milano", edition: NOW, role: "president", extras: ["assign_roles", "manage_team_roster"] }],
    about: "run Aurora's staff: invite, change roles, roster (extras assign_roles, manage_team_roster)" },
  { local: "manager", first: "Luca", last: "Romano", gender: "male", role: "user",
    memberships: [{ team: "aurora-milano", edition: NOW, role: "manager" }],
    about: "see Aurora and its staff; no rights by role" },
  { local: "coach", first: "Giulia", last: "Rossi", gender: "female", role: "user", avatar: "#1d4ed8",
    extras: ["download_video"],
    memberships: [
      { team: "aurora-milano", edition: NOW, role: "head_coach" },
      { team: "aurora-milano", edition: "2024-2025", role: "head_coach", nestedEditionOnly: true },
    ],
    about: "upload videos and scout files, sync them, for Aurora (by role); also coached Aurora last season; offline videos (global extra)" },
  { local: "assistant", first: "Paolo", last: "Greco", gender: "male", role: "user",
    memberships: [{ team: "aurora-milano", edition: NOW, role: "assistant_coach", extras: ["sync_scout_video"] }],
    about: "sync scout and video for the whole edition (extra sync_scout_video)" },
  { local: "scout", first: "Chiara", last: "Marino", gender: "female", role: "user", avatar: "#047857",
    memberships: [{ team: "lago-como", edition: NOW, role: "scoutman" }],
    about: "upload videos and scout files, sync them, for Lago Como (by role)" },
  { local: "player", first: "Anna", last: "Galli", gender: "female", role: "user", avatar: "#7c3aed",
    memberships: [{ team: "aurora-milano", edition: NOW, role: "player", number: 7, position: "Outside Hitter" }],
    about: "watch Aurora's matches and her own stats" },
  { local: "agent", first: "Davide", last: "Costa", gender: "male", role: "user",
    memberships: [{ team: "dolomiti-trento", edition: NOW, role: "agent" }],
    about: "follow Trento; no rights by role" },
  { local: "guest", first: "Marta", last: "Fontana", gender: "female", role: "user",
    memberships: [{ team: "faro-genova", edition: NOW, role: "guest" }],
    about: "look around Genova; no rights by role" },
  { local: "trusted", first: "Stefano", last: "Ricci", gender: "male", role: "user",
    memberships: [{ team: null, edition: NOW, role: "trusted_member", extras: ["upload_video", "upload_scout"] }],
    about: "trusted on the whole 2025-2026 edition, no team: watch every match, upload videos and scouts" },
  { local: "analyst", first: "Irene", last: "Moretti", gender: "female", role: "user", avatar: "#0e7490",
    extras: ["download_video", "private_environment"],
    memberships: [{ team: "vesuvio-napoli", edition: NOW, role: "player", number: 11, position: "Setter" }],
    about: "offline videos and the private environment (global extras), player at Napoli" },
  { local: "newcomer", first: "Luisa", last: "Bruno", gender: "female", role: "user",
    memberships: [],
    about: "a fresh account without a team: public editions only, can ask to join a team" },
];

/** Allowed to register but without an account yet; the sign-in flow turns it into one. */
export const WHITELISTED_WITHOUT_ACCOUNT = mail("invited");
/** Neither a user nor whitelisted: sign-in lands on the waitlist. */
export const UNKNOWN_ADDRESS = mail("stranger");

export const DEMO_VIDEO_KEY = "videos/demo-rally.mp4";
/** The demo match's own video, and the single video of a match from before video lists. */
export const DEMO_MATCH_VIDEO_KEY = "videos/demo-match.mp4";
export const LEGACY_VIDEO_KEY = "videos/legacy-match.mp4";
/** The real camera clip that comes with the real scout files. */
export const FIXTURE_CLIP_VIDEO_KEY = "videos/kats-beds-clip.mp4";
const FIXTURE_CLIP_FILE = "190301_kats_beds-clip.mp4";

const here = dirname(fileURLToPath(import.meta.url));
/** The real scout files shared by the whole repository. */
export const FIXTURES_DIR = resolve(here, "..", "..", "..", "fixtures", "scout");

export function demoEmail(local: string): string {
  return mail(local);
}

export function writeObject(dataDir: string, key: string, bytes: Buffer): void {
  const file = objectPath(storeDir(dataDir), key);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, bytes);
}

/** Copies a video file into the store; a cloning file system shares the bytes instead. */
function copyObject(dataDir: string, key: string, source: string): void {
  const target = objectPath(storeDir(dataDir), key);
  mkdirSync(dirname(target), { recursive: true });
  copyFileSync(source, target, constants.COPYFILE_FICLONE);
}

export function isSeeded(db: Db): boolean {
  return (db.prepare("SELECT COUNT(*) AS n FROM users").get() as { n: number }).n > 0;
}

/** Fills an empty database and object store with the demo competition, teams and accounts. */
export function seed(db: Db, dataDir: string): void {
  for (const [key, bytes] of Object.entries(defaultPictures())) writeObject(dataDir, key, bytes);
  const clip = numberedClip();
  writeObject(dataDir, DEMO_VIDEO_KEY, clip);
  writeObject(dataDir, LEGACY_VIDEO_KEY, clip);
  // The encoded match video when set-up made one, else the small clip stands in for it.
  const matchVideo = cachedDemoMatchVideo();
  if (matchVideo) copyObject(dataDir, DEMO_MATCH_VIDEO_KEY, matchVideo);
  else writeObject(dataDir, DEMO_MATCH_VIDEO_KEY, clip);
  // A checkout without the fixtures has no clip, and its match no video.
  const fixtureClip = join(FIXTURES_DIR, FIXTURE_CLIP_FILE);
  const hasFixtureClip = existsSync(fixtureClip);
  if (hasFixtureClip) copyObject(dataDir, FIXTURE_CLIP_VIDEO_KEY, fixtureClip);

  const created = "2024-09-01T08:00:00.000Z";
  db.transaction(() => {
    const leagueId = stableId(`league:${LEAGUE.slug}`);
    const leagueLogo = `logos/leagues/${LEAGUE.slug}.svg`;
    writeObject(dataDir, leagueLogo, leagueLogoSvg("LNPF", "#be185d"));
    db.prepare(
      `INSERT INTO leagues (id, name, logo_url, country, country_code, gender, league_type, level, created_at)
       VALUES (?, ?, ?, ?, ?, ?, 'league', 'club', ?)`,
    ).run(leagueId, LEAGUE.name, leagueLogo, LEAGUE.country, LEAGUE.country_code, LEAGUE.gender, created);

    const world = demoWorld(db, dataDir);
    const { editionIds } = world;
    for (const edition of EDITIONS) {
      const id = editionIds[edition.slug];
      db.prepare(
        `INSERT INTO editions (id, league_id, edition_year, start_date, end_date, logo_url, is_public, created_at)
         VALUES (?, ?, ?, ?, ?, NULL, ?, ?)`,
      ).run(id, leagueId, edition.year, edition.start, edition.end, edition.isPublic ? 1 : 0, created);
    }

    const teamIds = Object.fromEntries(DEMO_TEAMS.map((team) => [team.slug, world.teams[team.slug]!.id]));
    for (const team of DEMO_TEAMS) {
      const id = teamIds[team.slug];
      let logo: string | null = null;
      if (team.logo === "custom") {
        logo = `logos/teams/${team.slug}.svg`;
        writeObject(dataDir, logo, teamLogoSvg(team.name, team.colours[0], team.colours[1]));
      } else if (team.logo === "default") {
        logo = "defaults/default-team.png";
      }
      const sanMarino = team.city === "San Marino";
      db.prepare(
        `INSERT INTO teams (id, name, logo_url, country, country_code, gender, level, created_at)
         VALUES (?, ?, ?, ?, ?, 'female', 'club', ?)`,
      ).run(id, team.name, logo, sanMarino ? "San Marino" : "Italy", sanMarino ? "SM" : "IT", created);
    }

    // Every team plays the current season; San Marino joined the league only this year.
    const participate = db.prepare(
      "INSERT INTO team_participations (id, team_id, edition_id, created_at) VALUES (?, ?, ?, ?)",
    );
    for (const team of DEMO_TEAMS) {
      for (const edition of EDITIONS) {
        if (edition.slug !== NOW && team.slug === "titano-san-marino") continue;
        participate.run(stableId(`participation:${team.slug}:${edition.slug}`), teamIds[team.slug], editionIds[edition.slug], created);
      }
    }

    const insertUser = db.prepare(
      `INSERT INTO users (id, email, first_name, last_name, username, gender, avatar_url, global_role, created_at, updated_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const insertGrant = db.prepare("INSERT INTO user_permissions (user_id, permission) VALUES (?, ?)");
    const insertMembership = db.prepare(
      `INSERT INTO memberships (id, user_id, team_id, edition_id, role, nested_edition_only, player_number, created_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const insertExtra = db.prepare("INSERT INTO membership_permissions (membership_id, permission) VALUES (?, ?)");
    DEMO_USERS.forEach((user, index) => {
      const id = stableId(`user:${user.local}`);
      const joined = new Date(Date.UTC(2024, 8, 2 + index, 9)).toISOString();
      let avatar: string | null = null;
      if (user.avatar) {
        avatar = `avatars/${id}.svg`;
        writeObject(dataDir, avatar, avatarSvg(user.first, user.last, user.avatar));
      }
      insertUser.run(id, mail(user.local), user.first, user.last, `${user.first}.${user.last}`.toLowerCase(), user.gender,
        avatar, user.role, joined, joined);
      for (const permission of user.extras ?? []) insertGrant.run(id, permission);
      for (const membership of user.memberships) {
        const membershipId = stableId(`membership:${user.local}:${membership.team ?? "edition"}:${membership.edition}`);
        insertMembership.run(membershipId, id, membership.team ? teamIds[membership.team] : null, editionIds[membership.edition],
          membership.role, membership.nestedEditionOnly ? 1 : 0, membership.number ?? null, joined);
        for (const permission of membership.extras ?? []) insertExtra.run(membershipId, permission);
      }
    });

    db.prepare("INSERT INTO whitelist (email, added_by, created_at) VALUES (?, ?, ?)").run(
      WHITELISTED_WITHOUT_ACCOUNT,
      stableId("user:admin"),
      created,
    );

    seedSquads(world);
    // The past season's scout files are read once the server listens: all thirty take seconds.
    const pastSeason = pastSeasonMatches().map((match) => ({ ...match, scouts: [] }));
    seedDemoMatches(world, [...DEMO_MATCHES, ...pastSeason], FIXTURES_DIR, {
      match: DEMO_MATCH_VIDEO_KEY,
      legacy: LEGACY_VIDEO_KEY,
      fixtureClip: hasFixtureClip ? FIXTURE_CLIP_VIDEO_KEY : null,
    });
    seedPrivateMatch(world);
  })();
}

/** The demo data's names and ids: the same on every reset, so work on a seeded folder can find its way. */
export function demoWorld(db: Db, dataDir: string): DemoWorld {
  const teamId = (slug: string) => stableId(`team:${slug}`);
  return {
    db,
    dataDir,
    leagueName: LEAGUE.name,
    editionIds: Object.fromEntries(EDITIONS.map((edition) => [edition.slug, stableId(`edition:${LEAGUE.slug}:${edition.slug}`)])),
    teams: Object.fromEntries(DEMO_TEAMS.map((team) => [team.slug, { id: teamId(team.slug), name: team.name, city: team.city }])),
    userIds: Object.fromEntries(DEMO_USERS.map((user) => [user.local, stableId(`user:${user.local}`)])),
    uploaderTeam: (local, edition) => {
      const team = DEMO_USERS.find((user) => user.local === local)?.memberships.find((m) => m.edition === edition)?.team;
      return team ? teamId(team) : null;
    },
    squad: demoSquad,
    stableId,
  };
}

/** Players with an account keep the shirt number of their membership in their team's squad. */
const ROSTER_ACCOUNTS: RosterAccount[] = DEMO_USERS.flatMap((user) =>
  user.memberships.flatMap((membership) =>
    membership.team && membership.number !== undefined && membership.position
      ? [{ local: user.local, first: user.first, last: user.last, team: membership.team, edition: membership.edition,
           number: membership.number, position: membership.position }]
      : [],
  ),
);

const squads = new Map<string, DemoRosterPlayer[]>();

/** A team's demo squad in an edition; scout files and the roster table read the same one. */
export function demoSquad(team: string, edition: string): DemoRosterPlayer[] {
  const key = `${team}:${edition}`;
  let squad = squads.get(key);
  if (!squad) {
    squad = demoRoster(DEMO_TEAMS.findIndex((t) => t.slug === team), team, edition, edition !== NOW, ROSTER_ACCOUNTS);
    squads.set(key, squad);
  }
  return squad;
}

/** Squads of every team in every edition it plays, and the names scouts use for the teams. */
function seedSquads(world: DemoWorld): void {
  const { db } = world;
  const insertEntry = db.prepare(
    `INSERT INTO rosters (id, team_id, edition_id, user_id, player_name, shirt_number, position, is_captain, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const plays = db.prepare("SELECT 1 FROM team_participations WHERE team_id = ? AND edition_id = ?");
  const alias = db.prepare("INSERT INTO team_aliases (alias, team_id) VALUES (?, ?)");
  for (const team of DEMO_TEAMS) {
    const teamId = world.teams[team.slug]!.id;
    for (const edition of EDITIONS) {
      if (plays.get(teamId, world.editionIds[edition.slug]) === undefined) continue;
      for (const player of demoSquad(team.slug, edition.slug)) {
        insertEntry.run(stableId(`roster:${team.slug}:${edition.slug}:${player.jersey}`), teamId, world.editionIds[edition.slug],
          player.account ? world.userIds[player.account] : null, `${player.firstName} ${player.lastName}`, String(player.jersey),
          player.position, player.captain ? 1 : 0, `${edition.start}T09:00:00.000Z`);
      }
    }
    const names = TEAM_SCOUT_NAMES[team.slug]!;
    alias.run(names.short, teamId);
    alias.run(names.code, teamId);
  }
}
