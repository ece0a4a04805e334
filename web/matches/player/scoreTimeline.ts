import { parseScore } from '../scout/score';
import { scoutTimeToSeconds } from '../scout/scoutTime';
import type { ScoutAction, ScoutPoint, ScoutSet, Side } from '../scout/types';
import { lastIndexAtOrBefore } from './videoTime';

type SidePair = { home: number; away: number };

/** What the score overlay shows from one moment of the video on. */
export interface ScoreEntry {
  time: number;
  setNumber: number;
  home: number;
  away: number;
  serving: Side | null;
  setsWon: SidePair;
  previousSets: SidePair[];
  /** Counted so far in this set. */
  timeouts: SidePair;
  substitutions: SidePair;
}

type TimelinePoint = Pick<
  ScoutPoint,
  'point' | 'point_index' | 'serving_team' | 'rally_winner' | 'local_timestamp' | 'timeouts' | 'substitutions'
>;
type TimelineSet = Pick<ScoutSet, 'id' | 'set_number'> & { points?: readonly TimelinePoint[] };
type TimelineAction = Pick<ScoutAction, 'local_timestamp'> & { point: { set_id: string } };

/** Scout timestamp of a set → video second, without per-action overrides. */
export type SetTimeMapper = (timestamp: string, setId: string) => number;

function scoreNumber(text: string): number {
  const value = Number(text);
  return Number.isFinite(value) ? value : 0;
}

function pointScore(point: TimelinePoint): SidePair {
  const score = parseScore(point.point);
  return { home: scoreNumber(score.home), away: scoreNumber(score.away) };
}

/** The earliest scout timestamp among each set's actions, by set id. */
export function setStartTimestamps(actions: readonly TimelineAction[]): Map<string, string> {
  const earliest = new Map<string, { timestamp: string; seconds: number }>();
  for (const action of actions) {
    const setId = action.point.set_id;
    const seconds = scoutTimeToSeconds(action.local_timestamp);
    const known = earliest.get(setId);
    if (!known || seconds < known.seconds) earliest.set(setId, { timestamp: action.local_timestamp, seconds });
  }
  return new Map([...earliest].map(([setId, { timestamp }]) => [setId, timestamp]));
}

const byPointIndex = <P extends TimelinePoint>(points: readonly P[]) => [...points].sort((a, b) => a.point_index - b.point_index);

export const bySetNumber = <S extends Pick<ScoutSet, 'set_number'>>(sets: readonly S[]) =>
  [...sets].sort((a, b) => a.set_number - b.set_number);

function counted(entries: readonly { team: Side }[] | undefined, into: SidePair): SidePair {
  const next = { ...into };
  for (const entry of entries ?? []) if (entry.team === 'home' || entry.team === 'away') next[entry.team] += 1;
  return next;
}

/**
 * The score overlay's entries: one where each set's first action is shown
 * (0–0), one per point with a scout time, each carrying the sets before it.
 * Sorted by video time.
 */
export function buildScoreTimeline(
  sets: readonly TimelineSet[],
  actions: readonly TimelineAction[],
  videoTimeOf: SetTimeMapper,
): ScoreEntry[] {
  const starts = setStartTimestamps(actions);
  const entries: ScoreEntry[] = [];
  let setsWon: SidePair = { home: 0, away: 0 };
  let previousSets: SidePair[] = [];
  for (const set of bySetNumber(sets)) {
    const points = byPointIndex(set.points ?? []);
    const start = starts.get(set.id);
    const before = { setNumber: set.set_number, setsWon, previousSets };
    if (start !== undefined) {
      entries.push({
        ...before,
        time: videoTimeOf(start, set.id),
        home: 0,
        away: 0,
        serving: points[0]?.serving_team ?? null,
        timeouts: { home: 0, away: 0 },
        substitutions: { home: 0, away: 0 },
      });
    }
    let timeouts: SidePair = { home: 0, away: 0 };
    let substitutions: SidePair = { home: 0, away: 0 };
    for (const point of points) {
      timeouts = counted(point.timeouts, timeouts);
      substitutions = counted(point.substitutions, substitutions);
      if (!point.local_timestamp) continue;
      entries.push({
        ...before,
        time: videoTimeOf(point.local_timestamp, set.id),
        ...pointScore(point),
        serving: point.rally_winner ?? null,
        timeouts,
        substitutions,
      });
    }
    const last = points.at(-1);
    if (last) {
      const final = pointScore(last);
      if (final.home !== final.away) {
        const winner: Side = final.home > final.away ? 'home' : 'away';
        setsWon = { ...setsWon, [winner]: setsWon[winner] + 1 };
      }
      previousSets = [...previousSets, final];
    }
  }
  return entries.sort((a, b) => a.time - b.time);
}

const entryTimes = new WeakMap<readonly ScoreEntry[], number[]>();

/** The last entry at or before `time`, null before the first. */
export function scoreAt(entries: readonly ScoreEntry[], time: number): ScoreEntry | null {
  let times = entryTimes.get(entries);
  if (!times) {
    times = entries.map((entry) => entry.time);
    entryTimes.set(entries, times);
  }
  return entries[lastIndexAtOrBefore(times, time)] ?? null;
}
