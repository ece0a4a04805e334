// The data panel's own pure modules, bundled into one script that runs in
// either engine's page: the match's raw actions go in once, then each measure
// is timed there, away from the driver's round trips.

import { computeRunningStats } from '../../web/matches/analysis/runningStats';
import { cumulativeAttackOfSet } from '../../web/matches/analysis/cumulativeAttack';
import { livePlayerStats } from '../../web/matches/analysis/livePlayerStats';
import {
  EMPTY_FILTER_FORM,
  filterFromForm,
  jerseyNumbers,
  SKILL_CHOICES,
  storedFilterCount,
} from '../../web/matches/analysis/searchFilters';
import { decorateActions } from '../../web/matches/scout/decorate';
import { actionSearchRequest } from '../../web/matches/scout/searchParams';
import type { DecoratedAction, ScoutAction } from '../../web/matches/scout/types';

/** What the stand-in answers for a match: each set's actions in playing order. */
export interface MatchInput {
  sets: ScoutAction[][];
  /** The search answer for the filter the bench applies. */
  found: ScoutAction[];
}

interface Loaded {
  raw: MatchInput;
  sets: DecoratedAction[][];
  all: DecoratedAction[];
}

// Every skill ticked: the answer holds every touch, the most the client ever handles.
const WIDEST_FORM = { ...EMPTY_FILTER_FORM, skills: SKILL_CHOICES.map((choice) => choice.value) };

function byPoint(actions: readonly DecoratedAction[]) {
  const points = new Map<string, DecoratedAction[]>();
  for (const action of actions) {
    const list = points.get(action.point_id);
    if (list) list.push(action);
    else points.set(action.point_id, [action]);
  }
  return points;
}

/** Each measure answers something, so no engine can drop the work as unused. */
const MEASURES: Record<string, (loaded: Loaded) => unknown> = {
  // The client's share of applying a filter: form to request, the answer
  // decorated for the result rows, the player choices and the badge count.
  filter({ raw, all }) {
    const filter = filterFromForm(WIDEST_FORM);
    const request = actionSearchRequest(filter, [], null);
    const results = decorateActions(raw.found);
    return [request, results.length, jerseyNumbers(all).length, storedFilterCount(filter, [])];
  },
  // What the panel derives from raw actions for the match: every row's running
  // statistics in match scope, each set's cumulative attack efficiency per
  // point, and the players table (rows, PCA, SPI, PPS) computed live.
  stats({ sets, all }) {
    const running = computeRunningStats(sets, 'match');
    const attack = sets.map((actions) => {
      const points = byPoint(actions);
      return cumulativeAttackOfSet([...points.keys()].map((id) => ({ id })), points).size;
    });
    const players = livePlayerStats(all, 'bench', { home: 'home', away: 'away' });
    return [running.attack.size, attack, players.length];
  },
};

/** Runs `fn` in batches of about `batchMs`, so a coarse clock still gives a per-run figure. */
function timeRuns(fn: () => unknown, samples: number, batchMs: number) {
  let sink: unknown;
  const CALIBRATION_RUNS = 5;
  const calibration = performance.now();
  for (let i = 0; i < CALIBRATION_RUNS; i++) sink = fn();
  const estimate = (performance.now() - calibration) / CALIBRATION_RUNS;
  const perBatch = Math.max(1, Math.ceil(batchMs / Math.max(estimate, 0.01)));
  const times: number[] = [];
  for (let s = 0; s < samples; s++) {
    const start = performance.now();
    for (let i = 0; i < perBatch; i++) sink = fn();
    times.push((performance.now() - start) / perBatch);
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)], max: times.at(-1), perBatch, sink: Boolean(sink) };
}

let loaded: Loaded | null = null;

const api = {
  measures: Object.keys(MEASURES),
  load(raw: MatchInput) {
    const sets = raw.sets.map((actions) => decorateActions(actions));
    loaded = { raw, sets, all: sets.flat() };
    return { sets: sets.length, actions: loaded.all.length, found: raw.found.length };
  },
  /** Per-run milliseconds of one measure: first runs are thrown away, then `samples` batches. */
  run(name: string, samples = 25, batchMs = 20) {
    const measure = MEASURES[name];
    if (!loaded || !measure) throw new Error(loaded ? `no measure ${name}` : 'load the match first');
    const input = loaded;
    for (let i = 0; i < 5; i++) measure(input);
    return timeRuns(() => measure(input), samples, batchMs);
  },
};

(window as unknown as { __panelCompute: typeof api }).__panelCompute = api;
