import type { Db } from "../db/connection.js";
import { attachScoutFile } from "../domain/scout-files.js";
import { generateMatch } from "../scout/generator/match.js";
import { writeDvw } from "../scout/generator/write-dvw.js";
import { leagueLogoSvg, teamLogoSvg } from "./images.js";
import { scoutTeam } from "./matches.js";
import { demoRoster } from "./rosters.js";
import { DEMO_VIDEO_KEY, stableId, writeObject } from "./seed.js";

/**
 * A catalogue the size of a real service's, added beside the demo league so the explorer tree and
 * the match lists can be measured at scale: five leagues, three editions each, 300 fixtures per
 * edition. Fixtures are plain rows; only the opening match of each league's current edition gets a
 * scout file and a video, and one upload runs, so seeding stays a matter of seconds.
 */
export interface LargeLeague {
  slug: string;
  name: string;
  /** Short mark drawn on the logo. */
  mark: string;
  colour: string;
  country: string;
  countryCode: string | null;
  gender: "male" | "female";
  leagueType: "league" | "championship" | "cup";
  level: "club" | "national";
  /** Twenty sides: clubs by city, or nations for the international competition. */
  sides: { name: string; city: string; countryCode: string }[];
}

const clubs = (countryCode: string, suffix: string, cities: string[]) =>
  cities.map((city) => ({ name: `${city} ${suffix}`, city, countryCode }));

export const LARGE_LEAGUES: LargeLeague[] = [
  {
    slug: "large-polska", name: "Polska Liga Siatkowki", mark: "PLS", colour: "#b91c1c",
    country: "Poland", countryCode: "PL", gender: "male", leagueType: "league", level: "club",
    sides: clubs("PL", "Siatkarze", [
      "Gdansk", "Krakow", "Warszawa", "Poznan", "Wroclaw", "Lublin", "Rzeszow", "Olsztyn", "Katowice", "Bydgoszcz",
      "Szczecin", "Kielce", "Opole", "Radom", "Gliwice", "Torun", "Zawiercie", "Jastrzebie", "Suwalki", "Nysa",
    ]),
  },
  {
    slug: "large-brasil", name: "Superliga Brasileira Feminina", mark: "SBF", colour: "#15803d",
    country: "Brazil", countryCode: "BR", gender: "female", leagueType: "league", level: "club",
    sides: clubs("BR", "Volei", [
      "Osasco", "Minas", "Praia", "Bauru", "Barueri", "Pinheiros", "Fluminense", "Curitiba", "Brasilia", "Sorocaba",
      "Maringa", "Franca", "Recife", "Natal", "Campinas", "Santos", "Goiania", "Londrina", "Joinville", "Belem",
    ]),
  },
  {
    slug: "large-espana", name: "Liga Iberica de Voleibol", mark: "LIV", colour: "#ca8a04",
    country: "Spain", countryCode: "ES", gender: "male", leagueType: "league", level: "club",
    sides: clubs("ES", "Voley", [
      "Valencia", "Sevilla", "Bilbao", "Malaga", "Zaragoza", "Murcia", "Palma", "Almeria", "Teruel", "Soria",
      "Leon", "Oviedo", "Vigo", "Granada", "Cadiz", "Girona", "Lleida", "Burgos", "Toledo", "Huelva",
    ]),
  },
  {
    slug: "large-france", name: "Ligue Feminine de Volley", mark: "LFV", colour: "#1d4ed8",
    country: "France", countryCode: "FR", gender: "female", leagueType: "league", level: "club",
    sides: clubs("FR", "Volley", [
      "Nantes", "Cannes", "Mulhouse", "Le Cannet", "Beziers", "Marcq", "Chamalieres", "Vandoeuvre", "Saint-Raphael", "Venelles",
      "Paris", "Lyon", "Quimper", "Bordeaux", "Calais", "Rennes", "Tours", "Nice", "Albi", "Sete",
    ]),
  },
  {
    slug: "large-nations", name: "Continental Nations Cup", mark: "CNC", colour: "#7c3aed",
    country: "International", countryCode: null, gender: "male", leagueType: "cup", level: "national",
    sides: [
      ["Italy", "IT"], ["Poland", "PL"], ["Brazil", "BR"], ["France", "FR"], ["Japan", "JP"], ["Slovenia", "SI"],
      ["Serbia", "RS"], ["Argentina", "AR"], ["Canada", "CA"], ["Germany", "DE"], ["Netherlands", "NL"], ["Cuba", "CU"],
      ["Iran", "IR"], ["Turkey", "TR"], ["Ukraine", "UA"], ["Bulgaria", "BG"], ["Belgium", "BE"], ["China", "CN"],
      ["Egypt", "EG"], ["Portugal", "PT"],
    ].map(([name, code]) => ({ name: name!, city: name!, countryCode: code! })),
  },
];

/** Oldest first; the last one is the current, and the one whose opener carries a scout file and a video. */
export const LARGE_EDITIONS = [
  { year: "2023-2024", start: "2023-10-07" },
  { year: "2024-2025", start: "2024-10-05" },
  { year: "2025-2026", start: "2025-10-04" },
] as const;
export const LARGE_MATCHES_PER_EDITION = 300;
const MATCHES_PER_ROUND = 10;
const ROUNDS_PER_LEG = 19;
const KICK_OFFS = ["17:00", "18:00", "19:30", "20:30"];
const CREATED = "2023-09-01T08:00:00.000Z";

export const largeLeagueId = (slug: string) => stableId(`large:league:${slug}`);
export const largeEditionId = (slug: string, year: string) => stableId(`large:edition:${slug}:${year}`);
export const largeMatchId = (slug: string, year: string, index: number) => stableId(`large:match:${slug}:${year}:${index}`);

/** Whether a data folder already holds the large catalogue (it is added once, never twice). */
export function hasLargeCatalogue(db: Db): boolean {
  return db.prepare("SELECT 1 FROM leagues WHERE id = ?").get(largeLeagueId(LARGE_LEAGUES[0]!.slug)) !== undefined;
}

/**
 * Round-robin pairings by the circle method: round r of a single leg pairs the twenty sides so each
 * meets every other once in nineteen rounds; the second leg swaps home and away.
 */
export function pairing(round: number, slot: number, sides = 20): [number, number] {
  const leg = Math.floor(round / ROUNDS_PER_LEG);
  const r = round % ROUNDS_PER_LEG;
  const rotated = (i: number) => (i === 0 ? 0 : ((i - 1 + r) % (sides - 1)) + 1);
  const a = rotated(slot);
  const b = rotated(sides - 1 - slot);
  // Alternate who hosts the fixed side, so nobody plays every home match in a row.
  const [home, away] = (slot === 0 && r % 2 === 1) || (slot !== 0 && slot % 2 === 1) ? [b, a] : [a, b];
  return leg % 2 === 0 ? [home, away] : [away, home];
}

/** The fixture's start: a weekend per round, staggered kick-offs; the last round's times are not set yet. */
function kickOff(start: string, round: number, slot: number, lastRound: boolean): string {
  const day = new Date(`${start}T00:00:00.000Z`);
  day.setUTCDate(day.getUTCDate() + round * 7 + (slot % 2));
  const time = lastRound ? "00:00" : KICK_OFFS[slot % KICK_OFFS.length]!;
  return `${day.toISOString().slice(0, 10)}T${time}:00.000Z`;
}

/** Adds the large catalogue to a seeded demo folder, in one transaction. */
export function seedLargeCatalogue(db: Db, dataDir: string): void {
  const uploader = stableId("user:superadmin");
  db.transaction(() => {
    const insertLeague = db.prepare(
      `INSERT INTO leagues (id, name, logo_url, country, country_code, gender, league_type, level, created_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const insertEdition = db.prepare(
      `INSERT INTO editions (id, league_id, edition_year, start_date, end_date, logo_url, is_public, created_at)
       VALUES (?, ?, ?, ?, NULL, NULL, 1, ?)`,
    );
    const insertTeam = db.prepare(
      `INSERT INTO teams (id, name, logo_url, country, country_code, gender, level, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const participate = db.prepare("INSERT INTO team_participations (id, team_id, edition_id, created_at) VALUES (?, ?, ?, ?)");
    const insertMatch = db.prepare(
      `INSERT INTO matches (id, edition_id, home_team_id, away_team_id, home_team_name, away_team_name, round, location, date,
                            is_private, created_at, updated_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)`,
    );

    for (const league of LARGE_LEAGUES) {
      const leagueId = largeLeagueId(league.slug);
      const logo = `logos/leagues/${league.slug}.svg`;
      writeObject(dataDir, logo, leagueLogoSvg(league.mark, league.colour));
      insertLeague.run(leagueId, league.name, logo, league.country, league.countryCode, league.gender, league.leagueType,
        league.level, CREATED);

      // Every other side has a crest of its own; the rest show the clients' fallback.
      const teamIds = league.sides.map((side, index) => {
        const id = stableId(`large:team:${league.slug}:${index}`);
        let teamLogo: string | null = null;
        if (index % 2 === 0) {
          teamLogo = `logos/teams/${league.slug}-${index}.svg`;
          writeObject(dataDir, teamLogo, teamLogoSvg(side.name, league.colour, "#f8fafc"));
        }
        insertTeam.run(id, side.name, teamLogo, league.level === "national" ? side.name : league.country, side.countryCode,
          league.gender, league.level, CREATED);
        return id;
      });

      for (const edition of LARGE_EDITIONS) {
        const editionId = largeEditionId(league.slug, edition.year);
        insertEdition.run(editionId, leagueId, edition.year, edition.start, CREATED);
        teamIds.forEach((teamId, index) =>
          participate.run(stableId(`large:participation:${league.slug}:${index}:${edition.year}`), teamId, editionId, CREATED));
        for (let index = 0; index < LARGE_MATCHES_PER_EDITION; index++) {
          const round = Math.floor(index / MATCHES_PER_ROUND);
          const [home, away] = pairing(round, index % MATCHES_PER_ROUND, league.sides.length);
          const lastRound = round === LARGE_MATCHES_PER_EDITION / MATCHES_PER_ROUND - 1;
          const hosts = league.sides[home]!;
          insertMatch.run(largeMatchId(league.slug, edition.year, index), editionId, teamIds[home], teamIds[away],
            hosts.name, league.sides[away]!.name, `Round ${round + 1}`, `Arena ${hosts.city}, ${hosts.city}`,
            kickOff(edition.start, round, index % MATCHES_PER_ROUND, lastRound), CREATED, CREATED);
        }
      }
      seedOpener(db, dataDir, league, uploader);
    }

    // Someone is uploading a video in the first league's current edition.
    const first = LARGE_LEAGUES[0]!;
    const current = LARGE_EDITIONS[LARGE_EDITIONS.length - 1]!;
    db.prepare("INSERT INTO match_video_uploads (id, match_id, user_id, percentage, started_at) VALUES (?, ?, ?, ?, ?)").run(
      stableId(`large:upload:${first.slug}`), largeMatchId(first.slug, current.year, 1), uploader, 64, "2025-10-05T08:00:00.000Z");
  })();
}

/** The current edition's first fixture: a generated scout file through the upload path, and a video. */
function seedOpener(db: Db, dataDir: string, league: LargeLeague, uploader: string): void {
  const current = LARGE_EDITIONS[LARGE_EDITIONS.length - 1]!;
  const matchId = largeMatchId(league.slug, current.year, 0);
  const [home, away] = pairing(0, 0, league.sides.length);
  const side = (index: number) => {
    const squad = demoRoster(index, `${league.slug}-${index}`, current.year, false, []);
    const name = league.sides[index]!.name;
    return scoutTeam(name, name.slice(0, 3).toUpperCase(), "Head Coach", squad);
  };
  const date = kickOff(current.start, 0, 0, false);
  const bytes = writeDvw(
    generateMatch({
      seed: `rallyscope-large:${league.slug}`,
      home: side(home),
      away: side(away),
      date: date.slice(0, 10),
      time: date.slice(11, 19),
      competition: `${league.name} ${current.year}`,
      phase: "Round 1",
      venue: `Arena ${league.sides[home]!.city}`,
      city: league.sides[home]!.city,
      scoutedBy: "Stefano Ricci",
      sets: 3,
      winner: "home",
    }),
  );
  attachScoutFile(db, dataDir, { matchId, bytes, fileName: `${league.slug}-opener.dvw`, uploadedByUserId: uploader, uploadedByTeamId: null });
  db.prepare(
    `INSERT INTO match_videos (id, match_id, position, label, object_key, uploaded_by_user_id, created_at)
     VALUES (?, ?, 0, ?, ?, ?, ?)`,
  ).run(stableId(`large:video:${league.slug}`), matchId, "Main camera", DEMO_VIDEO_KEY, uploader, CREATED);
}
