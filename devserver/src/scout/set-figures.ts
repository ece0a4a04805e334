import { clockSeconds } from "./clock-seconds.js";
import type { ParsedPoint, ParsedScout } from "./model.js";
import type { ScorePair } from "./records.js";

export interface SetFigures {
  set_number: number;
  score: ScorePair;
  partials: ScorePair[];
  duration_minutes: number | null;
  /** The set's rallies in order. */
  points: ParsedPoint[];
}

/** Scores at which scouts note a partial: the technical time-outs, and the court change in a fifth set. */
function partialMarks(setNumber: number): number[] {
  return setNumber === 5 ? [8] : [8, 16, 21];
}

function partialsFromRallies(setNumber: number, rallies: ParsedPoint[]): ScorePair[] {
  const marks = partialMarks(setNumber);
  const partials: ScorePair[] = [];
  for (const rally of rallies) {
    const mark = marks[partials.length];
    if (mark !== undefined && Math.max(rally.home_score, rally.away_score) >= mark) {
      partials.push([rally.home_score, rally.away_score]);
    }
  }
  return partials;
}

function durationFromRallies(rallies: ParsedPoint[]): number | null {
  const first = rallies[0];
  const last = rallies[rallies.length - 1];
  if (!first || !last) return null;
  const start = clockSeconds(first.local_timestamp);
  const end = clockSeconds(last.local_timestamp);
  if (start === null || end === null || end < start) return null;
  return Math.round((end - start) / 60);
}

/**
 * One entry per set the file holds: its final score, partials and duration as the file's own set
 * summaries state them, or worked out from its rallies where the summaries are silent.
 */
export function setFigures(parsed: ParsedScout): SetFigures[] {
  const rallies = new Map<number, ParsedPoint[]>();
  for (const point of parsed.points) {
    const list = rallies.get(point.set_number) ?? [];
    list.push(point);
    rallies.set(point.set_number, list);
  }
  const numbers = new Set(rallies.keys());
  for (const summary of parsed.set_summaries) {
    if (summary.played && summary.score !== null) numbers.add(summary.set_number);
  }
  return [...numbers]
    .sort((a, b) => a - b)
    .map((setNumber) => {
      const points = [...(rallies.get(setNumber) ?? [])].sort((a, b) => a.point_index - b.point_index);
      const summary = parsed.set_summaries.find((s) => s.set_number === setNumber);
      const last = points[points.length - 1];
      const score: ScorePair = summary?.score ?? (last ? [last.home_score, last.away_score] : [0, 0]);
      return {
        set_number: setNumber,
        score,
        partials: summary && summary.partials.length > 0 ? summary.partials : partialsFromRallies(setNumber, points),
        duration_minutes: summary?.duration_minutes ?? durationFromRallies(points),
        points,
      };
    });
}
