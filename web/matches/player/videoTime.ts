import { scoutTimeToSeconds } from '../scout/scoutTime';

/** The scout moment at `localTimestamp` is shown at `videoOffsetSeconds` of the video. */
export interface SyncPoint {
  localTimestamp: string;
  videoOffsetSeconds: number;
}

/** Everything that aligns one set's scout clock with the video. */
export interface Alignment {
  /** Anchors the scout recorded in the file. */
  auto: readonly SyncPoint[];
  /** The user's own anchors for the match. */
  manual: readonly SyncPoint[];
  /** The set's stored offset; added only where no manual anchor applies. */
  setOffset: number;
  /** Action id → video second for that action alone. */
  overrides?: Readonly<Record<string, number>>;
}

interface SortedPoints {
  seconds: number[];
  offsets: number[];
}

interface Anchor {
  seconds: number;
  offset: number;
}

// Each list instance is sorted once: the player maps a time per action row
// and per time update, and the lists change only when the user edits them.
const sortedByList = new WeakMap<readonly SyncPoint[], SortedPoints>();

function finiteOr(value: number, fallback: number): number {
  return Number.isFinite(value) ? value : fallback;
}

function sortedPoints(points: readonly SyncPoint[]): SortedPoints {
  const cached = sortedByList.get(points);
  if (cached) return cached;
  const entries = points
    .map((point) => ({ seconds: scoutTimeToSeconds(point.localTimestamp), offset: finiteOr(point.videoOffsetSeconds, 0) }))
    .sort((a, b) => a.seconds - b.seconds);
  const sorted = { seconds: entries.map((entry) => entry.seconds), offsets: entries.map((entry) => entry.offset) };
  sortedByList.set(points, sorted);
  return sorted;
}

/** Index of the last entry at or before `seconds`, -1 when every entry is later. */
export function lastIndexAtOrBefore(sorted: readonly number[], seconds: number): number {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if ((sorted[middle] ?? Number.POSITIVE_INFINITY) <= seconds) low = middle + 1;
    else high = middle;
  }
  return low - 1;
}

function anchorAt(points: SortedPoints, index: number): Anchor | undefined {
  const seconds = points.seconds[index];
  const offset = points.offsets[index];
  return seconds === undefined || offset === undefined ? undefined : { seconds, offset };
}

/** Video second of a scout second by the automatic anchors alone. */
function baseTime(auto: SortedPoints, seconds: number): number {
  // Before every anchor, the first one applies.
  const anchor = anchorAt(auto, Math.max(0, lastIndexAtOrBefore(auto.seconds, seconds)));
  return anchor ? anchor.offset + (seconds - anchor.seconds) : seconds;
}

/** Scout timestamp → video second; never below 0, always finite. */
export function toVideoTime(timestamp: string, alignment: Alignment, actionId?: string | null): number {
  if (actionId) {
    const override = alignment.overrides?.[actionId];
    // Zero stands for "no override": a real action is never at the very first frame.
    if (typeof override === 'number' && Number.isFinite(override) && override !== 0) return Math.max(0, override);
  }
  const seconds = scoutTimeToSeconds(timestamp);
  const auto = sortedPoints(alignment.auto);
  const manual = sortedPoints(alignment.manual);
  const base = baseTime(auto, seconds);
  const anchor = anchorAt(manual, lastIndexAtOrBefore(manual.seconds, seconds));
  // A manual anchor shifts its moment and every later one by the same amount,
  // in place of the set's offset.
  const shift = anchor ? anchor.offset - baseTime(auto, anchor.seconds) : finiteOr(alignment.setOffset, 0);
  return Math.max(0, finiteOr(base + shift, 0));
}
