import type { Side } from "./model.js";
import type { ScoutActionRecord } from "./records.js";

/**
 * Where a touch sits in its rally. RA: the first attack after the side received the serve cleanly;
 * TSO: any other touch while receiving (side-out phase); TBP: any touch of the serving side.
 */
export type Situation = "RA" | "TSO" | "TBP";

export interface TouchContext {
  situation: Situation;
  /** A reception attack set up by a perfect pass. */
  afterPerfectPass: boolean;
}

/**
 * A side received cleanly when its first reception is not the rally's first touch and directly
 * follows a serve that was not a forced overpass.
 */
function cleanReception(actions: ScoutActionRecord[], side: Side): ScoutActionRecord | undefined {
  const index = actions.findIndex((action) => action.team === side && action.skill === "reception");
  if (index <= 0) return undefined;
  const before = actions[index - 1]!;
  return before.skill === "service" && before.result_action !== "slash" ? actions[index] : undefined;
}

/** The context of every touch of one rally, by action id. */
export function rallyContext(actions: ScoutActionRecord[]): Map<string, TouchContext> {
  const reception = { home: cleanReception(actions, "home"), away: cleanReception(actions, "away") };
  const receptionAttackTaken = { home: false, away: false };
  const contexts = new Map<string, TouchContext>();
  for (const action of actions) {
    let situation: Situation = action.phase === "BP" ? "TBP" : "TSO";
    const clean = reception[action.team];
    if (action.skill === "attack" && situation === "TSO" && clean && !receptionAttackTaken[action.team]) {
      receptionAttackTaken[action.team] = true;
      situation = "RA";
    }
    contexts.set(action.id, {
      situation,
      afterPerfectPass: situation === "RA" && clean?.result_action === "double-plus",
    });
  }
  return contexts;
}
