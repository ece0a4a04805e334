import type { Evaluation, Side } from "../model.js";
import type { ScoutSetTree } from "../records.js";
import { performanceScore } from "./performance-score.js";
import { pointCreationScore, pointCredits } from "./point-creation.js";
import { servePressureIndex, servePressures } from "./serve-pressure.js";
import { PLAYER_SKILLS, playerKey, type PlayerSkill, type PlayerSkillRow, rowSkillsOf, skillRow } from "./skill-rows.js";

/** One player's figures for a match; the side is the file's, team and role are the caller's to add. */
export interface PlayerFigures {
  side: Side;
  player_number: number;
  pca?: number;
  pps?: number;
  spi?: number;
  /** Whole-match rows (set 0) first, then each set's, skills in a fixed order. */
  rows: PlayerSkillRow[];
}

/** Set number → skill → results, for one player; set 0 holds the whole match. */
type Results = Map<number, Map<PlayerSkill, Evaluation[]>>;

const WHOLE_MATCH = 0;

function add(results: Results, setNumber: number, skill: PlayerSkill, result: Evaluation): void {
  const bySkill = results.get(setNumber) ?? new Map<PlayerSkill, Evaluation[]>();
  results.set(setNumber, bySkill);
  const touches = bySkill.get(skill) ?? [];
  bySkill.set(skill, touches);
  touches.push(result);
}

function rowsOf(matchId: string, results: Results): PlayerSkillRow[] {
  return [...results.keys()]
    .sort((a, b) => a - b)
    .flatMap((setNumber) =>
      PLAYER_SKILLS.flatMap((skill) => {
        const touches = results.get(setNumber)!.get(skill);
        return touches ? [skillRow(matchId, setNumber, skill, touches)] : [];
      }),
    );
}

/**
 * Every player's rows, point creation (PCA), serve pressure (SPI) and performance score (PPS) from
 * all touches of a match: everyone with a row, in the order they first touch the ball, then anyone
 * credited only for a dig. Scores under their sample gates are left out.
 */
export function playerFigures(matchId: string, sets: ScoutSetTree[]): PlayerFigures[] {
  const players = new Map<string, { side: Side; player_number: number; results: Results }>();
  const entryOf = (side: Side, player_number: number) => {
    const key = playerKey(side, player_number);
    const entry = players.get(key) ?? { side, player_number, results: new Map() };
    players.set(key, entry);
    return entry;
  };
  const rallies = sets.flatMap((set) => set.points.map((point) => point.actions));
  for (const set of sets) {
    for (const action of set.points.flatMap((point) => point.actions)) {
      const skills = rowSkillsOf(action);
      if (skills.length === 0) continue;
      const player = entryOf(action.team, action.player_number);
      for (const skill of skills) {
        add(player.results, WHOLE_MATCH, skill, action.result_action);
        add(player.results, set.set_number, skill, action.result_action);
      }
    }
  }
  const credits = pointCredits(rallies);
  const pressures = servePressures(rallies);
  // A player whose only touches were digs still has an entry when a dig started a kill.
  for (const { side, player_number } of credits.values()) entryOf(side, player_number);
  return [...players].map(([key, { side, player_number, results }]) => {
    const rows = rowsOf(matchId, results);
    const figures: PlayerFigures = { side, player_number, rows };
    const pca = credits.has(key) ? pointCreationScore(credits.get(key)!.credits) : undefined;
    const spi = pressures.has(key) ? servePressureIndex(pressures.get(key)!) : undefined;
    const pps = performanceScore(rows.filter((row) => row.set_number === WHOLE_MATCH));
    if (pca !== undefined) figures.pca = pca;
    if (pps !== undefined) figures.pps = pps;
    if (spi !== undefined) figures.spi = spi;
    return figures;
  });
}
