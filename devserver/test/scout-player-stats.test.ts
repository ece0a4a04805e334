import { describe, expect, it } from "vitest";
import { loadScoutTree } from "../src/domain/scout-queries.js";
import { playerFigures, type PlayerFigures } from "../src/scout/player-stats/player-stats.js";
import { ScoutBuilder } from "./support/scout-builder.js";
import { scratchScout } from "./support/scout-db.js";

/** Every player's figures from a hand-built match, stored and read back as the server reads it. */
function figuresOf(builder: ScoutBuilder): PlayerFigures[] {
  const scout = scratchScout(builder.build());
  try {
    return playerFigures("m1", loadScoutTree(scout.db, scout.fileId));
  } finally {
    scout.close();
  }
}

function player(figures: PlayerFigures[], side: "home" | "away", jersey: number): PlayerFigures {
  const found = figures.find((entry) => entry.side === side && entry.player_number === jersey);
  if (!found) throw new Error(`no figures for ${side} ${jersey}`);
  return found;
}

const wholeMatch = (entry: PlayerFigures, skill: string) => entry.rows.find((row) => row.set_number === 0 && row.skill === skill);

const home = { serve: "home", winner: "home" } as const;
const away = { serve: "away", winner: "home" } as const;

describe("players' figures from a match's touches", () => {
  it("counts each skill's row by its own results, and splits attacks by the phase they came in", () => {
    const figures = figuresOf(
      new ScoutBuilder()
        .rally(home, "h1 S#", "a12 R=")
        .rally(home, "h1 S+", "a12 R-", "a11 E+", "a13 A/", "h4 B#")
        .rally(home, "h1 S/", "a12 R/", "h4 A#")
        .rally({ serve: "home", winner: "away" }, "h1 S=")
        .rally(home, "h1 S-", "a12 R+", "a11 E=")
        .nextSet()
        .rally(away, "a11 S!", "h2 R#", "h1 E#", "h4 A#")
        .rally(away, "a11 S-", "h2 R+", "h1 E+", "h4 A=", "a13 D!", "a11 E-", "a13 A-", "h2 D+", "h1 E!", "h4 A#"),
    );
    expect(player(figures, "home", 1).rows).toEqual([
      { match_id: "m1", set_number: 0, skill: "serve", total: 5, positives: 3, errors: 1, error_pct: 0.2, positive_pct: 0.6, aces: 1 },
      { match_id: "m1", set_number: 0, skill: "set", total: 3, positives: 2, errors: 0, error_pct: 0, positive_pct: 2 / 3 },
      { match_id: "m1", set_number: 1, skill: "serve", total: 5, positives: 3, errors: 1, error_pct: 0.2, positive_pct: 0.6, aces: 1 },
      { match_id: "m1", set_number: 2, skill: "set", total: 3, positives: 2, errors: 0, error_pct: 0, positive_pct: 2 / 3 },
    ]);
    const h4 = player(figures, "home", 4);
    // One attack on an overpass in the serving side's rally, three after receiving serve.
    expect(wholeMatch(h4, "attack")).toMatchObject({ total: 4, kills: 3, errors: 1, blocks: 0, positives: 3, positive_pct: 0.75 });
    expect(wholeMatch(h4, "attack_ta")).toMatchObject({ total: 1, kills: 1, errors: 0 });
    expect(wholeMatch(h4, "attack_ra")).toMatchObject({ total: 3, kills: 2, errors: 1, error_pct: 1 / 3 });
    expect(wholeMatch(h4, "block")).toMatchObject({ total: 1, kills: 1, errors: 0, positive_pct: 1 });
    // A reception graded "/" went straight over: an error, like the ace conceded.
    expect(wholeMatch(player(figures, "away", 12), "reception")).toMatchObject({ total: 4, positives: 1, errors: 2, error_pct: 0.5 });
    expect(wholeMatch(player(figures, "away", 13), "attack")).toMatchObject({ total: 2, kills: 0, blocks: 1, errors: 0 });
    expect(wholeMatch(player(figures, "home", 2), "reception")).toMatchObject({ total: 2, positives: 2, positive_pct: 1 });
    // Digs make no row of their own.
    expect(player(figures, "away", 13).rows.map((row) => row.skill)).not.toContain("dig");
  });

  describe("point creation", () => {
    // Number 4 of the home side: three kills and one first touch.
    const fourCredits = () =>
      new ScoutBuilder()
        .rally(away, "a11 S-", "h2 R+", "h1 E+", "h4 A#")
        .rally(away, "a11 S-", "h4 R+", "h1 E#", "h3 A#")
        .rally(away, "a11 S+", "h2 R-", "h1 E+", "h3 A!", "a12 B!", "h5 D+", "h1 E#", "h4 A#")
        .rally(home, "h6 S-", "a12 R+", "a11 E+", "a13 A-", "h2 D#", "h1 E+", "h4 A#", "a14 B=");

    it("leaves out a player with four credits and rates the fifth", () => {
      const short = figuresOf(fourCredits());
      expect(player(short, "home", 4).pca).toBeUndefined();
      const rated = figuresOf(fourCredits().rally(away, "a11 S-", "a12 A+", "h4 B#"));
      expect(player(rated, "home", 4).pca).toBe(3.2);
    });

    it("credits the last set and the first reception or dig of the attacking side's own run before the kill", () => {
      const figures = figuresOf(
        fourCredits()
          .rally(away, "a11 S-", "h2 R+", "h1 E+", "h4 A#")
          .rally(home, "h6 S#")
          .rally(home, "h6 S#")
          .rally(home, "h6 S#")
          .rally(home, "h6 S#")
          .rally(home, "h6 S#"),
      );
      // Setter 1 set up all five kills (in the third rally with the set after the block, not the first set).
      expect(player(figures, "home", 1).pca).toBe(1);
      // Four kills and the reception of the second rally.
      expect(player(figures, "home", 4).pca).toBe(2.9);
      expect(player(figures, "home", 6).pca).toBe(5);
      // Number 5 only dug, and is listed for the first touch before a kill.
      expect(player(figures, "home", 5)).toEqual({ side: "home", player_number: 5, rows: [] });
      // Reception 2 in rallies one and five and its dig in rally four; its reception in rally three
      // came before the block broke the run, so the dig of 5 was the first touch there.
      expect(player(figures, "home", 2).pca).toBeUndefined();
    });
  });

  it("grades serves for pressure by the reception, skipping errors and serves nobody received", () => {
    const graded = (extra: ScoutBuilder) =>
      extra
        .rally(away, "a11 S#")
        .rally(away, "a11 S-", "h2 R/")
        .rally(away, "a11 S-", "h2 R-")
        .rally(away, "a11 S!", "h2 R!")
        .rally({ serve: "away", winner: "away" }, "a11 S=")
        .rally({ serve: "away", winner: "away" }, "a11 S+");
    expect(player(figuresOf(graded(new ScoutBuilder())), "away", 11).spi).toBeUndefined();
    // (1 + 0.8 + 0.6 + 0.4 + 0) / 5
    expect(player(figuresOf(graded(new ScoutBuilder()).rally(away, "a11 S-", "h2 R#")), "away", 11).spi).toBe(56);
  });

  it("rates performance from eight touches on, weighting the skills touched", () => {
    const seven = () =>
      new ScoutBuilder()
        .rally(home, "h3 S+", "a12 R-")
        .rally(home, "h3 S=")
        .rally(home, "h3 S-", "a12 R+")
        .rally(away, "a11 S-", "h3 R#", "h1 E+", "h3 A#")
        .rally(away, "a11 S-", "h3 R=")
        .rally(away, "a11 S-", "h2 R+", "h1 E+", "h3 A/");
    expect(player(figuresOf(seven()), "home", 3).pps).toBeUndefined();
    const eight = figuresOf(seven().rally(away, "a11 S-", "h2 R+", "h1 E+", "h4 A+", "a13 B=", "h3 B#"));
    // serve (0 + 1 − 1) / 3 = 0; reception (1 − 1) / 2 = 0; attack (1 − 0 − 1) / 2 = 0; block 1.
    // (0.2·0 + 0.15·0 + 0.5·0 + 0.15·1) / 1 = 0.15 → (1.15 / 2) · 100
    expect(player(eight, "home", 3).pps).toBe(57.5);
    // Sets count as touches but are not rated: a setter with only sets gets no score.
    expect(player(eight, "home", 1).pps).toBeUndefined();
  });
});
