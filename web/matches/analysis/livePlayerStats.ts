// Player statistics computed in the page from a scout file's touches, for a
// match whose file has not been aggregated on the server (or a secondary
// file, which never is). The counting follows the server's, so the two agree
// once aggregation has run. One pass over the touches, then one over each
// rally's few touches: it runs on every render of a long match.
import type { MatchPlayerStats, PlayerStatsRow, PlayerStatsSkill } from '../analytics/types';
import { attackEfficiency, ratio, serveEfficiency, simpleEfficiency } from '../metrics/formulas';
import type { ScoutAction, Side } from '../scout/types';

/** What a rally's scoring touch is worth to each player who made it. */
export const PCA_WEIGHTS = { kills: 0.7, setAssists: 0.2, firstTouches: 0.1, aces: 1, blocks: 1 } as const;
/** Below this many credits a player's PCA is left out. */
export const PCA_MIN_CREDITS = 5;

export type ServeGrade = 'ace' | 'overpass' | 'poor' | 'medium' | 'good' | 'perfect';
/** Pressure a serve put on the reception: an ace is full pressure, a perfect pass none. */
export const SPI_WEIGHTS: Record<ServeGrade, number> = { ace: 1, overpass: 0.8, poor: 0.6, medium: 0.4, good: 0.2, perfect: 0 };
/** Below this many graded serves a player's SPI is left out. */
export const SPI_MIN_SERVES = 5;

/** How much each skill's efficiency counts towards PPS, spread over the skills a player has. */
export const PPS_WEIGHTS = { attack: 0.5, serve: 0.2, reception: 0.15, block: 0.15 } as const;
/** Below this many touches a player's PPS is left out. */
export const PPS_MIN_TOUCHES = 8;

export interface PcaCredits {
  kills: number;
  setAssists: number;
  firstTouches: number;
  aces: number;
  blocks: number;
}

type Skill = 'service' | 'reception' | 'set' | 'attack' | 'block' | 'dig' | 'freeball';

const SKILL_NAMES: Record<string, Skill> = {
  service: 'service',
  reception: 'reception',
  set: 'set',
  attack: 'attack',
  block: 'block',
  dig: 'dig',
  freeball: 'freeball',
  'free ball': 'freeball',
  'free-ball': 'freeball',
  fb: 'freeball',
};

// Scout files spell their words in any case and with stray blanks.
const normalised = (value: unknown) => (typeof value === 'string' ? value.trim().toLowerCase() : '');
const skillOf = (action: ScoutAction): Skill | undefined => SKILL_NAMES[normalised(action.skill)];
const resultOf = (action: ScoutAction) => normalised(action.result_action);

const roundedToTenth = (value: number) => Math.round(value * 10) / 10;

export function pcaScore(credits: PcaCredits): number | undefined {
  const count = credits.kills + credits.setAssists + credits.firstTouches + credits.aces + credits.blocks;
  if (count < PCA_MIN_CREDITS) return undefined;
  return roundedToTenth(
    PCA_WEIGHTS.kills * credits.kills +
      PCA_WEIGHTS.setAssists * credits.setAssists +
      PCA_WEIGHTS.firstTouches * credits.firstTouches +
      PCA_WEIGHTS.aces * credits.aces +
      PCA_WEIGHTS.blocks * credits.blocks,
  );
}

const RECEPTION_GRADES: Record<string, ServeGrade> = {
  'double-minus': 'ace',
  slash: 'overpass',
  minus: 'poor',
  exclamation: 'medium',
  plus: 'good',
  'double-plus': 'perfect',
};

/** A serve graded by its own result, else by the reception it forced; undefined when it cannot be graded. */
export function serveGrade(serveResult: string, receptionResult: string | undefined): ServeGrade | undefined {
  if (serveResult === 'double-minus') return undefined;
  if (serveResult === 'double-plus') return 'ace';
  return receptionResult === undefined ? undefined : RECEPTION_GRADES[receptionResult];
}

export function spiScore(pressure: number, graded: number): number | undefined {
  return graded < SPI_MIN_SERVES ? undefined : roundedToTenth((pressure / graded) * 100);
}

const rowOf = (rows: readonly PlayerStatsRow[], skill: PlayerStatsSkill) => rows.find((row) => row.skill === skill && row.set_number === 0);

const SKILL_EFFICIENCY: Record<keyof typeof PPS_WEIGHTS, (row: PlayerStatsRow) => number> = {
  attack: (row) => attackEfficiency({ kills: row.kills ?? 0, errors: row.errors, blocked: row.blocks ?? 0, total: row.total }),
  serve: (row) => serveEfficiency({ aces: row.aces ?? 0, positives: row.positives, errors: row.errors, total: row.total }),
  reception: (row) => simpleEfficiency(row),
  block: (row) => simpleEfficiency({ positives: row.kills ?? 0, errors: row.errors, total: row.total }),
};

// The attack kinds repeat the attack row's touches, so they do not count twice.
const COUNTED_SKILLS: readonly PlayerStatsSkill[] = ['serve', 'reception', 'attack', 'block', 'set'];

/** PPS from a player's whole-match rows: the weighted efficiencies mapped from −1…1 onto 0–100. */
export function ppsScore(rows: readonly PlayerStatsRow[]): number | undefined {
  const touches = COUNTED_SKILLS.reduce((sum, skill) => sum + (rowOf(rows, skill)?.total ?? 0), 0);
  if (touches < PPS_MIN_TOUCHES) return undefined;
  let weighted = 0;
  let weights = 0;
  for (const skill of Object.keys(PPS_WEIGHTS) as (keyof typeof PPS_WEIGHTS)[]) {
    const row = rowOf(rows, skill);
    if (!row || row.total === 0) continue;
    weighted += PPS_WEIGHTS[skill] * SKILL_EFFICIENCY[skill](row);
    weights += PPS_WEIGHTS[skill];
  }
  if (weights === 0) return undefined;
  const score = ((weighted / weights + 1) / 2) * 100;
  return roundedToTenth(Math.min(100, Math.max(0, score)));
}

interface Tally {
  total: number;
  positives: number;
  errors: number;
  aces: number;
  kills: number;
  blocks: number;
}

interface Player {
  team: Side;
  jersey: number;
  tallies: Map<PlayerStatsSkill, Tally>;
  credits: PcaCredits;
  pressure: number;
  graded: number;
}

/** Which counter each result adds to, per skill of the rows. */
const COUNTING: Record<'serve' | 'reception' | 'attack' | 'block' | 'set', Record<string, readonly (keyof Tally)[]>> = {
  serve: { 'double-plus': ['aces', 'positives'], plus: ['positives'], slash: ['positives'], 'double-minus': ['errors'] },
  reception: { 'double-plus': ['positives'], plus: ['positives'], 'double-minus': ['errors'], slash: ['errors'] },
  attack: { 'double-plus': ['kills', 'positives'], 'double-minus': ['errors'], slash: ['blocks'] },
  block: { 'double-plus': ['kills', 'positives'], 'double-minus': ['errors'], slash: ['errors'] },
  set: { 'double-plus': ['positives'], plus: ['positives'], 'double-minus': ['errors'] },
};

const ROW_SKILLS: Partial<Record<Skill, keyof typeof COUNTING>> = {
  service: 'serve',
  reception: 'reception',
  attack: 'attack',
  block: 'block',
  set: 'set',
};

const PHASE_ATTACK: Record<string, PlayerStatsSkill> = { so: 'attack_ra', bp: 'attack_ta' };

const emptyTally = (): Tally => ({ total: 0, positives: 0, errors: 0, aces: 0, kills: 0, blocks: 0 });

function count(player: Player, skill: PlayerStatsSkill, counting: Record<string, readonly (keyof Tally)[]>, result: string) {
  let tally = player.tallies.get(skill);
  if (!tally) {
    tally = emptyTally();
    player.tallies.set(skill, tally);
  }
  tally.total += 1;
  for (const counter of counting[result] ?? []) tally[counter] += 1;
}

function rowFrom(matchId: string, skill: PlayerStatsSkill, tally: Tally): PlayerStatsRow {
  const row: PlayerStatsRow = {
    match_id: matchId,
    set_number: 0,
    skill,
    total: tally.total,
    positives: tally.positives,
    errors: tally.errors,
    error_pct: ratio(tally.errors, tally.total),
    positive_pct: ratio(tally.positives, tally.total),
  };
  if (skill === 'serve') row.aces = tally.aces;
  if (skill === 'block') row.kills = tally.kills;
  if (skill === 'attack' || skill === 'attack_ra' || skill === 'attack_ta') {
    row.kills = tally.kills;
    row.blocks = tally.blocks;
  }
  return row;
}

const SCORING_SKILLS = new Set<Skill | undefined>(['attack', 'service', 'block']);

/** Credits the players who made the rally's last scoring touch, and set it up when it was an attack. */
function creditRally(rally: readonly ScoutAction[], playerOf: (action: ScoutAction) => Player | undefined) {
  let scorer = -1;
  for (let index = rally.length - 1; index >= 0; index -= 1) {
    const action = rally[index]!;
    if (resultOf(action) === 'double-plus' && SCORING_SKILLS.has(skillOf(action))) {
      scorer = index;
      break;
    }
  }
  if (scorer < 0) return;
  const finisher = rally[scorer]!;
  const skill = skillOf(finisher);
  const credits = playerOf(finisher)?.credits;
  if (credits && skill === 'service') credits.aces += 1;
  if (credits && skill === 'block') credits.blocks += 1;
  if (skill !== 'attack') return;
  if (credits) credits.kills += 1;
  // The attacking team's own touches just before the kill: the nearest set fed it, the earliest pass started it.
  let setter: ScoutAction | undefined;
  let firstTouch: ScoutAction | undefined;
  for (let index = scorer - 1; index >= 0 && rally[index]!.team === finisher.team; index -= 1) {
    const touch = rally[index]!;
    const touchSkill = skillOf(touch);
    if (touchSkill === 'set' && !setter) setter = touch;
    if (touchSkill === 'reception' || touchSkill === 'dig') firstTouch = touch;
  }
  const assist = setter && playerOf(setter);
  if (assist) assist.credits.setAssists += 1;
  const starter = firstTouch && playerOf(firstTouch);
  if (starter) starter.credits.firstTouches += 1;
}

/** Grades the rally's first serve for its server's SPI. */
function gradeServe(rally: readonly ScoutAction[], playerOf: (action: ScoutAction) => Player | undefined) {
  const serve = rally.find((action) => skillOf(action) === 'service');
  if (!serve) return;
  const reception = rally.find((action) => skillOf(action) === 'reception');
  const grade = serveGrade(resultOf(serve), reception && resultOf(reception));
  const server = playerOf(serve);
  if (grade === undefined || !server) return;
  server.pressure += SPI_WEIGHTS[grade];
  server.graded += 1;
}

export interface TeamIds {
  home: string;
  away: string;
}

/**
 * Every player's whole-match rows and scores from the touches of all sets,
 * in playing order. Entries carry the given team ids; touches without a
 * jersey or team count for nobody.
 */
export function livePlayerStats(actions: readonly ScoutAction[], matchId: string, teamIds: TeamIds): MatchPlayerStats[] {
  const players = new Map<string, Player>();
  const playerOf = (action: ScoutAction): Player | undefined => {
    const team = action.team;
    const jersey = action.player_number;
    if ((team !== 'home' && team !== 'away') || !Number.isFinite(jersey)) return undefined;
    const key = `${team}:${jersey}`;
    let player = players.get(key);
    if (!player) {
      player = {
        team,
        jersey,
        tallies: new Map(),
        credits: { kills: 0, setAssists: 0, firstTouches: 0, aces: 0, blocks: 0 },
        pressure: 0,
        graded: 0,
      };
      players.set(key, player);
    }
    return player;
  };

  const rallies = new Map<string, ScoutAction[]>();
  for (const action of actions) {
    const rally = rallies.get(action.point_id);
    if (rally) rally.push(action);
    else rallies.set(action.point_id, [action]);

    const rowSkill = ROW_SKILLS[skillOf(action) as Skill];
    const player = rowSkill && playerOf(action);
    if (!rowSkill || !player) continue;
    const result = resultOf(action);
    count(player, rowSkill, COUNTING[rowSkill], result);
    const phaseKind = rowSkill === 'attack' ? PHASE_ATTACK[normalised(action.phase)] : undefined;
    if (phaseKind) count(player, phaseKind, COUNTING.attack, result);
  }

  for (const rally of rallies.values()) {
    creditRally(rally, playerOf);
    gradeServe(rally, playerOf);
  }

  return [...players.values()].map((player) => {
    const rows = [...player.tallies].map(([skill, tally]) => rowFrom(matchId, skill, tally));
    const entry: MatchPlayerStats = { player_number: player.jersey, team_id: teamIds[player.team], rows };
    const pca = pcaScore(player.credits);
    const spi = spiScore(player.pressure, player.graded);
    const pps = ppsScore(rows);
    if (pca !== undefined) entry.pca = pca;
    if (spi !== undefined) entry.spi = spi;
    if (pps !== undefined) entry.pps = pps;
    return entry;
  });
}
