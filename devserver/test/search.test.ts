import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { stableId } from "../src/demo/seed.js";
import { api, mint, type RunningServer, startServer } from "./support/server.js";
import { withDatabase } from "./support/signin.js";

describe("search", () => {
  let server: RunningServer;
  let token: string;
  const tokens: Record<string, string> = {};
  let current: string;
  let previous: string;
  let earlier: string;
  let aurora: string;
  let league: string;

  const findAs = async (local: string, q: string) => {
    const answer = await api(server, `/api/v1/search?${new URLSearchParams({ q })}`, { token: tokens[local] });
    expect(answer.status, JSON.stringify(answer.body)).toBe(200);
    return answer.body.data;
  };
  const find = (q: string) => findAs("coach", q);
  const addTeam = (id: string, name: string, editionId?: string) =>
    withDatabase(server, (db) => {
      db.prepare(
        `INSERT INTO teams (id, name, country, country_code, gender, created_at)
         VALUES (?, ?, 'Italy', 'IT', 'male', '2025-01-01T00:00:00.000Z')`,
      ).run(id, name);
      if (editionId) {
        db.prepare("INSERT INTO team_participations (id, team_id, edition_id, created_at) VALUES (?, ?, ?, '2025-01-01')").run(
          `p-${id}`,
          id,
          editionId,
        );
      }
    });

  beforeAll(async () => {
    server = await startServer();
    for (const local of ["coach", "newcomer", "admin"]) tokens[local] = mint(server, local).access_token;
    token = tokens.coach!;
    const editions = (await api(server, "/api/v1/editions", { token })).body.data as { id: string; edition_year: string; league_id: string }[];
    current = editions.find((e) => e.edition_year === "2025-2026")!.id;
    previous = editions.find((e) => e.edition_year === "2024-2025")!.id;
    earlier = editions.find((e) => e.edition_year === "2023-2024")!.id;
    league = editions[0]!.league_id;
    const teams = (await api(server, "/api/v1/teams", { token })).body.data as { id: string; name: string }[];
    aurora = teams.find((t) => t.name === "Volley Aurora Milano")!.id;
  });
  afterAll(async () => {
    await server.stop();
  });

  it("needs a signed-in caller", async () => {
    expect((await api(server, "/api/v1/search?q=aurora")).status).toBe(401);
  });

  it.each([
    ["no q", ""],
    ["an empty q", "?q="],
    ["one character", "?q=a"],
    ["one character in blanks", "?q=%20%20a%20"],
  ])("refuses %s with 400", async (_label, query) => {
    const answer = await api(server, `/api/v1/search${query}`, { token });
    expect(answer.status).toBe(400);
    expect(answer.body.message).toBe("Type at least 2 characters to search");
  });

  it("finds a team, whatever the letter case, with its latest edition", async () => {
    const result = await find("  AURORA ");
    expect(result).toMatchObject({ query: "AURORA", teams: [expect.any(Object)], editions: [], players: [] });
    // Aurora's fixtures come along; they are the match search's business.
    for (const hit of result.matches) expect(hit.title).toContain("Aurora");
    expect(result.teams[0]).toEqual({
      kind: "team",
      id: aurora,
      title: "Volley Aurora Milano",
      subtitle: "Italy · Women",
      team_id: aurora,
      edition_id: current,
    });
  });

  it("finds editions by league name and season", async () => {
    const result = await find("femminile 2024");
    expect(result.editions).toEqual([
      {
        kind: "edition",
        id: previous,
        title: "Lega Nazionale Pallavolo Femminile 2024-2025",
        subtitle: "Italy",
        edition_id: previous,
        league_id: league,
      },
    ]);
    expect((await find("lega nazionale")).editions.map((e: { id: string }) => e.id).sort()).toEqual([current, previous, earlier].sort());
  });

  it("finds players with their team, edition and shirt number", async () => {
    const result = await find("galli");
    expect(result.players).toEqual([
      {
        kind: "player",
        id: expect.any(String),
        title: "Anna Galli",
        subtitle: "Volley Aurora Milano",
        team_id: aurora,
        edition_id: current,
        player_number: 7,
      },
    ]);
    // Staff are not players, and a player without a number is still found, only without one.
    expect((await find("giulia rossi")).players).toEqual([]);
    withDatabase(server, (db) =>
      db.prepare("UPDATE memberships SET player_number = NULL WHERE role = 'player' AND user_id = (SELECT id FROM users WHERE first_name = 'Irene')").run(),
    );
    const irene = (await find("irene moretti")).players;
    expect(irene).toHaveLength(1);
    expect(irene[0]).not.toHaveProperty("player_number");
    expect(irene[0].subtitle).toBe("Vesuvio Napoli Pallavolo");
  });

  it("leaves edition_id out for a team that takes part in no edition, and folds accents", async () => {
    addTeam("team-citta", "Città di Castello Volley");
    const result = await find("citta di");
    expect(result.teams).toEqual([
      { kind: "team", id: "team-citta", title: "Città di Castello Volley", subtitle: "Italy · Men", team_id: "team-citta" },
    ]);
  });

  it("takes the text literally: wildcards match nothing more", async () => {
    for (const q of ["%%", "__", "%' OR 1=1 --"]) {
      const result = await find(q);
      expect([...result.teams, ...result.editions, ...result.players], q).toEqual([]);
      expect(result.truncated).toBe(false);
    }
  });

  it("caps each list and says when it cut one", async () => {
    for (let i = 1; i <= 10; i++) addTeam(`team-cap-${i}`, `Capped Club ${i}`, current);
    const many = await find("capped club");
    expect(many.teams).toHaveLength(8);
    expect(many.truncated).toBe(true);
    const few = await find("capped club 1");
    expect(few.teams.map((t: { title: string }) => t.title).sort()).toEqual(["Capped Club 1", "Capped Club 10"]);
    expect(few.truncated).toBe(false);
  });

  describe("seasons the caller may not see", () => {
    const titano = stableId("team:titano-san-marino");
    const ids = (hits: { id: string }[]) => hits.map((hit) => hit.id).sort();

    it("hides a team that plays only in them, and points a team at the latest season the caller can see", async () => {
      // San Marino plays only the private current season.
      expect((await findAs("newcomer", "titano")).teams).toEqual([]);
      expect((await find("titano")).teams).toMatchObject([{ id: titano, edition_id: current }]);
      expect((await findAs("admin", "titano")).teams).toMatchObject([{ id: titano, edition_id: current }]);
      expect((await findAs("newcomer", "aurora")).teams).toMatchObject([{ id: aurora, edition_id: previous }]);
      // A team in no season at all has nothing private about it.
      addTeam("team-unattached", "Unattached Volley");
      expect(ids((await findAs("newcomer", "unattached")).teams)).toEqual(["team-unattached"]);
    });

    it.each([
      ["an outsider sees the public ones only", "newcomer", () => [previous, earlier]],
      ["a member sees them all", "coach", () => [current, previous, earlier]],
      ["an administrator sees them all", "admin", () => [current, previous, earlier]],
    ])("lists seasons by what the caller may see: %s", async (_label, local, expected) => {
      const editions = (await findAs(local, "lega nazionale")).editions;
      expect(ids(editions)).toEqual(expected().sort());
      for (const edition of editions) expect(edition.league_id).toBe(league);
    });

    it("hides players whose only season is private, and shows a player in the latest season the caller can see", async () => {
      expect((await findAs("newcomer", "galli")).players).toEqual([]);
      expect((await findAs("admin", "galli")).players).toMatchObject([{ title: "Anna Galli", edition_id: current, player_number: 7 }]);
      withDatabase(server, (db) =>
        db
          .prepare(
            `INSERT INTO memberships (id, user_id, team_id, edition_id, role, player_number, created_at)
             VALUES ('m-galli-last', ?, ?, ?, 'player', 9, '2024-09-01T00:00:00.000Z')`,
          )
          .run(stableId("user:player"), aurora, previous),
      );
      expect((await findAs("newcomer", "galli")).players).toMatchObject([{ title: "Anna Galli", edition_id: previous, player_number: 9 }]);
      expect((await find("galli")).players).toMatchObject([{ title: "Anna Galli", edition_id: current, player_number: 7 }]);
    });
  });
});
