import type { Evaluation } from "../model.js";
import type { ScoutActionRecord } from "../records.js";
import { playerKey } from "./skill-rows.js";

/** How hard a serve made the reception, by the reception's result: 1 is an ace, 0 a perfect pass. */
const PRESSURE_BY_RECEPTION: Record<Evaluation, number> = {
  "double-minus": 1,
  slash: 0.8,
  minus: 0.6,
  exclamation: 0.4,
  plus: 0.2,
  "double-plus": 0,
};
const ACE = 1;
/** Fewer graded serves than this say too little about a server to rate. */
const SAMPLE_GATE = 5;

/**
 * The pressure of each graded serve, per server (keyed by side and jersey). A rally's first serve
 * is graded by the rally's first reception, or as an ace when it was one; a service error, and a
 * serve nobody received that was no ace, are not graded.
 */
export function servePressures(rallies: ScoutActionRecord[][]): Map<string, number[]> {
  const pressures = new Map<string, number[]>();
  for (const actions of rallies) {
    const serve = actions.find((action) => action.skill === "service");
    if (!serve || serve.result_action === "double-minus") continue;
    const reception = actions.find((action) => action.skill === "reception");
    const pressure =
      serve.result_action === "double-plus" ? ACE : reception ? PRESSURE_BY_RECEPTION[reception.result_action] : undefined;
    if (pressure === undefined) continue;
    const key = playerKey(serve.team, serve.player_number);
    const own = pressures.get(key) ?? [];
    pressures.set(key, own);
    own.push(pressure);
  }
  return pressures;
}

/** The mean pressure on a 0–100 scale with one decimal, or undefined below the sample gate. */
export function servePressureIndex(pressures: number[]): number | undefined {
  if (pressures.length < SAMPLE_GATE) return undefined;
  const mean = pressures.reduce((sum, value) => sum + value, 0) / pressures.length;
  return Math.round(mean * 1000) / 10;
}
