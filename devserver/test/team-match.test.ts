import { describe, expect, it } from "vitest";
import { disagreement } from "../src/domain/scout-agreement.js";
import { type Sides, teamMatchStatus } from "../src/domain/team-match.js";

const fixture: Sides = { home: "aurora", away: "como" };

describe("how a scout file's teams relate to the fixture", () => {
  it.each<[string, Sides, Sides, string]>([
    ["both sides as scheduled", fixture, { home: "aurora", away: "como" }, "ok"],
    ["home and away crossed", fixture, { home: "como", away: "aurora" }, "swapped"],
    ["only the home team", fixture, { home: "aurora", away: "trento" }, "partial"],
    ["only the away team, on the other side", fixture, { home: "trento", away: "aurora" }, "partial"],
    ["one team and a name nobody knows", fixture, { home: null, away: "como" }, "partial"],
    ["the same scheduled team twice", fixture, { home: "como", away: "como" }, "partial"],
    ["two other teams", fixture, { home: "trento", away: "napoli" }, "mismatch"],
    ["another team and an unknown name", fixture, { home: null, away: "napoli" }, "mismatch"],
    ["no name resolves", fixture, { home: null, away: null }, "unknown"],
    ["a fixture whose teams are gone", { home: null, away: null }, { home: "aurora", away: "como" }, "mismatch"],
    ["an unknown name never equals a missing team", { home: null, away: "como" }, { home: null, away: "como" }, "partial"],
  ])("%s", (_label, scheduled, file, status) => {
    expect(teamMatchStatus(scheduled, file)).toBe(status);
  });
});

describe("whether a scout file agrees with the primary one", () => {
  it.each<[string, [number, number][], [number, number][], string | null]>([
    ["same scores", [[25, 20], [22, 25], [25, 18]], [[25, 20], [22, 25], [25, 18]], null],
    ["one set scored differently", [[25, 20], [23, 25], [25, 18]], [[25, 20], [22, 25], [25, 18]], "Set 2 is 23-25 in this file, 22-25 in the primary file"],
    ["a set missing", [[25, 20], [22, 25]], [[25, 20], [22, 25], [25, 18]], "2 sets in this file, 3 in the primary file"],
    ["both empty", [], [], null],
  ])("%s", (_label, file, primary, note) => {
    expect(disagreement(file, primary)).toBe(note);
  });
});
