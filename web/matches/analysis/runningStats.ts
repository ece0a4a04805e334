import type { DecoratedAction, Side } from '../scout/types';

export type RunningKind = 'attack' | 'serve' | 'reception' | 'setter';
export type Trend = 'up' | 'down' | '';

/**
 * A player's counters of one kind right after an action. `good` is what the
 * kind counts as its best result: kills (attack, setter), aces (serve) or
 * positives (reception); `positives` are the serve's pressure serves.
 */
export interface RunningSnapshot {
  total: number;
  good: number;
  positives: number;
  errors: number;
  blocks: number;
  /** Result symbols of the latest touches, oldest first, at most five; "?" for a touch without one. */
  last: readonly string[];
  trend: Trend;
}

/** Action id → snapshot, one map per kind. */
export type RunningStats = Record<RunningKind, ReadonlyMap<string, RunningSnapshot>>;

export type StatsScope = 'match' | 'set';

export const LAST_RESULTS = 5;

interface Counters {
  total: number;
  good: number;
  positives: number;
  errors: number;
  blocks: number;
  last: string[];
  trend: Trend;
}

const fresh = (): Counters => ({ total: 0, good: 0, positives: 0, errors: 0, blocks: 0, last: [], trend: '' });

const snapshot = (counters: Counters): RunningSnapshot => ({ ...counters, last: [...counters.last] });

function symbolOf(action: DecoratedAction): string {
  return action._result_action_abbr || '?';
}

function remember(counters: Counters, symbol: string): void {
  counters.last.push(symbol);
  if (counters.last.length > LAST_RESULTS) counters.last.shift();
}

/** Kills, errors and blocked attacks; anything else only counts in the total. */
function countAttack(counters: Counters, symbol: string): void {
  counters.total += 1;
  if (symbol === '#') counters.good += 1;
  else if (symbol === '=') counters.errors += 1;
  else if (symbol === '/') counters.blocks += 1;
  remember(counters, symbol);
}

function countServe(counters: Counters, symbol: string): void {
  counters.total += 1;
  if (symbol === '#') counters.good += 1;
  // A forced overpass is as good for the server as a pressure serve.
  else if (symbol === '+' || symbol === '/') counters.positives += 1;
  else if (symbol === '=') counters.errors += 1;
  remember(counters, symbol);
}

function countReception(counters: Counters, symbol: string): void {
  counters.total += 1;
  if (symbol === '#' || symbol === '+') counters.good += 1;
  // An overpass hands the point to the other side: a reception error.
  else if (symbol === '=' || symbol === '/') counters.errors += 1;
  remember(counters, symbol);
}

const playerKey = (action: DecoratedAction) => `${action.team}:${action.player_number}`;

function countersOf(byPlayer: Map<string, Counters>, key: string): Counters {
  let counters = byPlayer.get(key);
  if (!counters) {
    counters = fresh();
    byPlayer.set(key, counters);
  }
  return counters;
}

const other = (side: Side): Side => (side === 'home' ? 'away' : 'home');

/** A reception the setter can run a planned attack from. */
const GOOD_RECEPTIONS = new Set(['#', '+', '!']);
/** A set at this place in the rally comes straight from the reception. */
const SET_AFTER_RECEPTION = 2;

interface Pending {
  setter: Counters;
  setAction: string;
}

/** Per team: whether its last reception was good, and the setter whose set waits for its attack. */
interface SetterWalk {
  goodReception: Record<Side, boolean>;
  pending: Record<Side, Pending | null>;
}

function stepSetterWalk(
  walk: SetterWalk,
  action: DecoratedAction,
  setters: Map<string, Counters>,
  out: Map<string, RunningSnapshot>,
): void {
  const team = action.team;
  switch (action._skill_abbr) {
    case 'S': {
      const receiving = other(team);
      walk.goodReception[receiving] = false;
      walk.pending[receiving] = null;
      return;
    }
    case 'R':
      walk.goodReception[team] = GOOD_RECEPTIONS.has(action._result_action_abbr);
      return;
    case 'E': {
      if (action.action_index !== SET_AFTER_RECEPTION || !walk.goodReception[team]) return;
      const setter = countersOf(setters, playerKey(action));
      walk.pending[team] = { setter, setAction: action.id };
      out.set(action.id, snapshot(setter));
      return;
    }
    case 'A': {
      const pending = walk.pending[team];
      // A break-point attack never comes from the team's own reception.
      if (!pending || action.phase === 'BP') return;
      const symbol = symbolOf(action);
      countAttack(pending.setter, symbol);
      if (symbol === '#') pending.setter.trend = 'up';
      else if (symbol === '=' || symbol === '/') pending.setter.trend = 'down';
      out.set(pending.setAction, snapshot(pending.setter));
      walk.pending[team] = null;
      return;
    }
    default:
      return;
  }
}

/**
 * The running statistics of every attack, serve, reception and set, in one
 * pass over the sets' actions (sets in playing order, each set's actions in
 * the order received). In match scope attack and setter counters run on from
 * set to set; serve and reception counters start afresh in every set.
 */
export function computeRunningStats(sets: readonly (readonly DecoratedAction[])[], scope: StatsScope): RunningStats {
  const result = {
    attack: new Map<string, RunningSnapshot>(),
    serve: new Map<string, RunningSnapshot>(),
    reception: new Map<string, RunningSnapshot>(),
    setter: new Map<string, RunningSnapshot>(),
  };
  let attackers = new Map<string, Counters>();
  let setters = new Map<string, Counters>();
  for (const actions of sets) {
    if (scope === 'set') {
      attackers = new Map();
      setters = new Map();
    }
    const servers = new Map<string, Counters>();
    const receivers = new Map<string, Counters>();
    // A set ends its rallies: nothing waits for an attack across sets.
    const walk: SetterWalk = { goodReception: { home: false, away: false }, pending: { home: null, away: null } };
    for (const action of actions) {
      const symbol = symbolOf(action);
      switch (action._skill_abbr) {
        case 'A': {
          const counters = countersOf(attackers, playerKey(action));
          countAttack(counters, symbol);
          result.attack.set(action.id, snapshot(counters));
          break;
        }
        case 'S': {
          const counters = countersOf(servers, playerKey(action));
          countServe(counters, symbol);
          result.serve.set(action.id, snapshot(counters));
          break;
        }
        case 'R': {
          const counters = countersOf(receivers, playerKey(action));
          countReception(counters, symbol);
          result.reception.set(action.id, snapshot(counters));
          break;
        }
        default:
          break;
      }
      stepSetterWalk(walk, action, setters, result.setter);
    }
  }
  return result;
}

export interface SnapshotRates {
  efficiency?: number;
  ace?: number;
  positive?: number;
  kill?: number;
}

/** The rates a kind shows, as fractions of the total (0 without a total). */
export function snapshotRates(kind: RunningKind, s: RunningSnapshot): SnapshotRates {
  const share = (n: number) => (s.total === 0 ? 0 : n / s.total);
  switch (kind) {
    case 'attack':
      return { efficiency: share(s.good - s.errors - s.blocks) };
    case 'serve':
      return { efficiency: share(s.good + s.positives - s.errors), ace: share(s.good) };
    case 'reception':
      return { efficiency: share(s.good - s.errors), positive: share(s.good) };
    case 'setter':
      return { kill: share(s.good) };
  }
}

// Computed once per list of action lists: every row of every open set tab
// reads the same result, and switching tabs back and forth costs nothing.
const cache = new Map<StatsScope, { sets: readonly (readonly DecoratedAction[])[]; stats: RunningStats }>();

function sameLists(a: readonly (readonly DecoratedAction[])[], b: readonly (readonly DecoratedAction[])[]): boolean {
  return a.length === b.length && a.every((list, index) => list === b[index]);
}

/** As `computeRunningStats`, reusing the last result while the lists are the same ones. */
export function runningStatsOf(sets: readonly (readonly DecoratedAction[])[], scope: StatsScope): RunningStats {
  const cached = cache.get(scope);
  if (cached && sameLists(cached.sets, sets)) return cached.stats;
  const stats = computeRunningStats(sets, scope);
  cache.set(scope, { sets: [...sets], stats });
  return stats;
}
