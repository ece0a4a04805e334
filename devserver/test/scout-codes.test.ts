import { describe, expect, it } from "vitest";
import type { ActionDetails } from "../src/scout/model.js";
import { decodeScoutCode } from "../src/scout/dvw/codes.js";
import { readScoutLine } from "../src/scout/dvw/scout-line.js";

const NONE: ActionDetails = {
  from_zone: null,
  to_zone: null,
  to_cone: null,
  subzone: null,
  num_blockers: null,
  hole_block: false,
  attack_combination: null,
  setter_call: null,
  set_type: null,
  hit_type: null,
};

describe("touch codes", () => {
  it.each([
    {
      code: "*04SQ!",
      touch: { team: "home", player_number: 4, skill: "service", skill_type: "quick", result_action: "exclamation" },
      details: {},
    },
    {
      code: "a13RQ!~~~76AR",
      touch: { team: "away", player_number: 13, skill: "reception", skill_type: "quick", result_action: "exclamation" },
      details: { from_zone: 7, to_zone: 6, subzone: "A" },
    },
    {
      code: "*04SQ!~~~76A~~NS1",
      touch: { skill: "service" },
      details: { from_zone: 7, to_zone: 6, subzone: "A" },
    },
    {
      code: "a37ET!K2B~4A2",
      touch: { skill: "set", skill_type: "tense" },
      details: { setter_call: "K2", set_type: "B", to_zone: 4, subzone: "A" },
    },
    {
      code: "a10EM#KEP",
      touch: { skill: "set", result_action: "double-plus" },
      details: { setter_call: "KE", set_type: "P" },
    },
    {
      code: "a16AT!X6~21~H2",
      touch: { player_number: 16, skill: "attack", skill_type: "tense" },
      details: { attack_combination: "X6", from_zone: 2, to_zone: 1, hit_type: "H", num_blockers: 2 },
    },
    {
      code: "*12AH-VV~79~P~~0",
      touch: { skill: "attack", result_action: "minus" },
      details: { attack_combination: "VV", from_zone: 7, to_zone: 9, hit_type: "S" },
    },
    {
      code: "a16AH#V6~2~~T2",
      touch: { skill: "attack", skill_type: "high", result_action: "double-plus" },
      details: { attack_combination: "V6", from_zone: 2, hit_type: "T", num_blockers: 2 },
    },
    {
      code: "a15AO=PR~3~~H",
      touch: { skill: "attack", skill_type: "other", result_action: "double-minus" },
      details: { attack_combination: "PR", from_zone: 3, hit_type: "H" },
    },
    {
      // An unknown skill-type extra still says something was scouted: other.
      code: "*09AT#X6~21CQ0",
      touch: { skill: "attack" },
      details: { attack_combination: "X6", from_zone: 2, to_zone: 1, subzone: "C", hit_type: "O", num_blockers: 0 },
    },
    {
      // 4 is a hole block: a gap in the block, with no count of blockers.
      code: "*12AT#X5~46BH4X",
      touch: { skill: "attack", skill_type: "tense" },
      details: { attack_combination: "X5", from_zone: 4, to_zone: 6, subzone: "B", hit_type: "H", hole_block: true },
    },
    {
      code: "*15AQ#X1~39DH4",
      touch: { skill: "attack" },
      details: { attack_combination: "X1", from_zone: 3, to_zone: 9, subzone: "D", hit_type: "H", hole_block: true },
    },
    {
      code: "a03BT#~~~~4~~4",
      touch: { skill: "block" },
      details: { to_zone: 4, hole_block: true },
    },
    {
      // Blockers are not told for other skills, and 5 or more is no blocker count.
      code: "*04SQ!~~~76A~4",
      touch: { skill: "service" },
      details: { from_zone: 7, to_zone: 6, subzone: "A" },
    },
    {
      code: "*09AT#X6~21CQ5",
      touch: { skill: "attack" },
      details: { attack_combination: "X6", from_zone: 2, to_zone: 1, subzone: "C", hit_type: "O" },
    },
    {
      code: "a03BT=~~~~4~~2",
      touch: { skill: "block", result_action: "double-minus" },
      details: { to_zone: 4, num_blockers: 2 },
    },
    {
      code: "a37DT-~~~~~~C",
      touch: { skill: "dig", result_action: "minus" },
      details: {},
    },
    {
      code: "*01FH+",
      touch: { skill: "freeball", result_action: "plus" },
      details: {},
    },
    {
      code: "*16DH=~~~2",
      touch: { skill: "dig", result_action: "double-minus" },
      details: { from_zone: 2 },
    },
    {
      code: "a05SM/",
      touch: { skill: "service", result_action: "slash" },
      details: {},
    },
    {
      // Letters and extended codes written in lower case read as upper case.
      code: "*07aq#x5~46c",
      touch: { skill: "attack", skill_type: "quick", result_action: "double-plus" },
      details: { attack_combination: "X5", from_zone: 4, to_zone: 6, subzone: "C" },
    },
    {
      code: "*05SU+~~~0Z",
      touch: { skill: "service", skill_type: "super" },
      details: {},
    },
    {
      // A combination half given, a set target outside F B C P S: not given.
      code: "a02EN+K~Z",
      touch: { skill: "set", skill_type: "fast" },
      details: {},
    },
    {
      // A setter call on an attack or a combination on a set is not the touch's own field.
      code: "a02RM+X5F",
      touch: { skill: "reception" },
      details: {},
    },
  ])("$code", ({ code, touch, details }) => {
    const decoded = decodeScoutCode(code, "zones");
    expect(decoded).toMatchObject({ kind: "touch", ...touch });
    expect(decoded.kind === "touch" && decoded.details).toEqual({ ...NONE, ...details });
  });

  // Lines of a file whose [3MATCH] line marks attack end points as cones.
  it.each([
    {
      code: "a16AT!X6~21~H2",
      details: { attack_combination: "X6", from_zone: 2, to_cone: 1, hit_type: "H", num_blockers: 2 },
    },
    {
      code: "a16AH!V6~25~H3",
      details: { attack_combination: "V6", from_zone: 2, to_cone: 5, hit_type: "H", num_blockers: 3 },
    },
    {
      // A cone has no subzone; there are eight cones at most.
      code: "*09AT#X6~29CH1",
      details: { attack_combination: "X6", from_zone: 2, hit_type: "H", num_blockers: 1 },
    },
    {
      // Other touches still end in zones.
      code: "*04SQ!~~~76A~~NS1",
      details: { from_zone: 7, to_zone: 6, subzone: "A" },
    },
    {
      code: "a37ET!K2B~4A2",
      details: { setter_call: "K2", set_type: "B", to_zone: 4, subzone: "A" },
    },
    {
      code: "*07BT!~~~~4~~2",
      details: { to_zone: 4, num_blockers: 2 },
    },
  ])("$code in a file with cones", ({ code, details }) => {
    const decoded = decodeScoutCode(code, "cones");
    expect(decoded.kind === "touch" && decoded.details).toEqual({ ...NONE, ...details });
  });

  it.each([
    ["*4SM+", "A touch needs a two-digit jersey number"],
    ["aSM+", "A touch needs a two-digit jersey number"],
    ["*04XM+", 'Unknown skill letter "X"'],
    ["*04SX+", 'Unknown skill type "X"'],
    ["*04SM?", 'Unknown evaluation "?"'],
    ["*04SM", "A touch needs a skill, a type and an evaluation"],
    ["*04", "A touch needs a skill, a type and an evaluation"],
    ["x04SM+", 'A scout code starts with "*" (home) or "a" (away)'],
    ["", 'A scout code starts with "*" (home) or "a" (away)'],
    ["*Q", "Unknown scout code"],
  ])("%j is reported, not thrown: %s", (code, message) => {
    expect(decodeScoutCode(code, "zones")).toEqual({ kind: "invalid", message });
  });
});

const UNKNOWN_TEAM_CODE = 'Unknown team code: only "$$&H#" (point) and "$$&H=" (error) are read';

describe("other scout codes", () => {
  it.each([
    ["*p25:23", { kind: "point", team: "home", home: 25, away: 23 }],
    ["ap12:10", { kind: "point", team: "away", home: 12, away: 10 }],
    ["ap00:01B", { kind: "point", team: "away", home: 0, away: 1 }],
    ["*z3", { kind: "setter-zone", team: "home", zone: 3, lineup: false }],
    ["az2>LUp", { kind: "setter-zone", team: "away", zone: 2, lineup: true }],
    ["*P04>LUp", { kind: "setter", team: "home", number: 4, lineup: true }],
    ["aP1", { kind: "setter", team: "away", number: 1, lineup: false }],
    ["*c05:12", { kind: "substitution", team: "home", sub_out: 5, sub_in: 12 }],
    ["ac18:14", { kind: "substitution", team: "away", sub_out: 18, sub_in: 14 }],
    ["*T", { kind: "timeout", team: "home" }],
    ["aT", { kind: "timeout", team: "away" }],
    ["**1set", { kind: "set-end", set_number: 1 }],
    ["**5SET", { kind: "set-end", set_number: 5 }],
    ["**tie-break", { kind: "ignored" }],
    ["*$$&H#", { kind: "ignored" }],
    ["a$$&H=", { kind: "ignored" }],
    ["a$$&h#", { kind: "ignored" }],
    ["*$$&H+", { kind: "invalid", message: UNKNOWN_TEAM_CODE }],
    ["a$$SM=", { kind: "invalid", message: UNKNOWN_TEAM_CODE }],
    ["*$$", { kind: "invalid", message: UNKNOWN_TEAM_CODE }],
    ["*p12", { kind: "invalid", message: "A point code needs the score as home:away" }],
    ["ap:3", { kind: "invalid", message: "A point code needs the score as home:away" }],
    ["*z7", { kind: "invalid", message: "A setter zone must be 1 to 6" }],
    ["*z0>LUp", { kind: "invalid", message: "A setter zone must be 1 to 6" }],
    ["ac05", { kind: "invalid", message: "A substitution needs the jerseys as out:in" }],
  ])("%s", (code, expected) => {
    expect(decodeScoutCode(code, "zones")).toEqual(expected);
  });
});

describe("scout line fields", () => {
  it("reads clock, set, setter zones, video second and both line-ups", () => {
    const line = readScoutLine(
      "a37ET!K2B~4A2;;;;3733;-1-1;-1-1;20.44.13;1;1;6;1;1;;4;7;12;2;16;1;18;10;16;23;5;37;",
    );
    expect(line).toEqual({
      code: "a37ET!K2B~4A2",
      clock: "20.44.13",
      set_number: 1,
      home_setter_zone: 1,
      away_setter_zone: 6,
      video_seconds: 1,
      home_lineup: [4, 7, 12, 2, 16, 1],
      away_lineup: [18, 10, 16, 23, 5, 37],
    });
  });

  it.each([
    ["a05SM+", { clock: "", set_number: null, video_seconds: null, home_lineup: [], away_lineup: [] }],
    ["ac03:08;;;;;;;14.39.31;1;6;6;;;;", { clock: "14.39.31", set_number: 1, home_lineup: [] }],
    ["*P15>LUp;;;;;;;;1;0;0;;;;16;15;8;10;6;1;5;7;1;14;8;4;", { home_setter_zone: null, away_setter_zone: null }],
    [
      "*04SM+;;;;;;;18.02.00;9;7;x;1;12.5;;4;5;6;7;8;;21;22;23;24;25;26;",
      {
        set_number: null,
        home_setter_zone: null,
        away_setter_zone: null,
        video_seconds: 12.5,
        home_lineup: [],
        away_lineup: [21, 22, 23, 24, 25, 26],
      },
    ],
  ])("missing or odd fields read as not given: %s", (text, expected) => {
    expect(readScoutLine(text)).toMatchObject(expected);
  });
});
