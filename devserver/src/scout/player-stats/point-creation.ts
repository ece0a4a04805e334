import type { Side } from "../model.js";
import type { ScoutActionRecord } from "../records.js";
import { playerKey } from "./skill-rows.js";

/** What a player did to create points: the finishing touch, or the set and first touch before a kill. */
export interface PointCredits {
  kills: number;
  set_assists: number;
  first_touches: number;
  aces: number;
  blocks: number;
}

const WEIGHTS: PointCredits = { kills: 0.7, set_assists: 0.2, first_touches: 0.1, aces: 1, blocks: 1 };
/** Fewer credits than this say too little about a player to rate. */
const SAMPLE_GATE = 5;
const FINISHING_SKILLS = new Set(["attack", "service", "block"]);

/** A credited player and what they earned. */
export interface CreditedPlayer {
  side: Side;
  player_number: number;
  credits: PointCredits;
}

/**
 * Credits per player (keyed by side and jersey) over rallies given as their touches in order. In
 * each rally the last winning (#) attack, serve or block is the point: a serve credits an ace, a
 * block a block, and an attack a kill plus, within its team's unbroken run of touches just before
 * it, a set assist to the last set and a first touch to the first reception or dig.
 */
export function pointCredits(rallies: ScoutActionRecord[][]): Map<string, CreditedPlayer> {
  const credited = new Map<string, CreditedPlayer>();
  const credit = (action: ScoutActionRecord, kind: keyof PointCredits) => {
    const key = playerKey(action.team, action.player_number);
    const player = credited.get(key) ?? {
      side: action.team,
      player_number: action.player_number,
      credits: { kills: 0, set_assists: 0, first_touches: 0, aces: 0, blocks: 0 },
    };
    player.credits[kind]++;
    credited.set(key, player);
  };
  for (const actions of rallies) {
    const at = actions.findLastIndex((action) => action.result_action === "double-plus" && FINISHING_SKILLS.has(action.skill));
    if (at < 0) continue;
    const finisher = actions[at]!;
    if (finisher.skill === "service") credit(finisher, "aces");
    else if (finisher.skill === "block") credit(finisher, "blocks");
    else {
      credit(finisher, "kills");
      let start = at;
      while (start > 0 && actions[start - 1]!.team === finisher.team) start--;
      const run = actions.slice(start, at);
      const set = run.findLast((action) => action.skill === "set");
      if (set) credit(set, "set_assists");
      const first = run.find((action) => action.skill === "reception" || action.skill === "dig");
      if (first) credit(first, "first_touches");
    }
  }
  return credited;
}

/** The weighted sum with one decimal, or undefined below the sample gate. */
export function pointCreationScore(credits: PointCredits): number | undefined {
  const count = credits.kills + credits.set_assists + credits.first_touches + credits.aces + credits.blocks;
  if (count < SAMPLE_GATE) return undefined;
  const score = (Object.keys(WEIGHTS) as (keyof PointCredits)[]).reduce((sum, kind) => sum + WEIGHTS[kind] * credits[kind], 0);
  return Math.round(score * 10) / 10;
}
