import type { ScoutAction, ScoutPoint, ScoutSet, Side } from '../scout/types';
import type { TimelineMarkerGroups } from './analysisStore';
import { bySetNumber, setStartTimestamps } from './scoreTimeline';

export type MarkerKind = 'playlist' | 'setStart' | 'timeout' | 'substitution';

export interface TimelineMarker {
  kind: MarkerKind;
  /** Video second. */
  time: number;
  label: string;
}

type MarkerPoint = Pick<ScoutPoint, 'timeouts' | 'substitutions'>;
type MarkerSet = Pick<ScoutSet, 'id' | 'set_number'> & { points?: readonly MarkerPoint[] };
type MarkerAction = Pick<ScoutAction, 'id' | 'local_timestamp' | 'player_number' | 'skill'> & { point: { set_id: string } };

export interface TimelineMarkerInput {
  sets: readonly MarkerSet[];
  /** Every action of the match. */
  actions: readonly MarkerAction[];
  /** The selected actions, when the playlist belongs to this match. */
  playlistActions: readonly MarkerAction[];
  groups: TimelineMarkerGroups;
  videoTimeOf: (timestamp: string, setId: string, actionId?: string) => number;
  teamName: (side: Side) => string;
}

/** The markers of the layers switched on, sorted by time. */
export function buildTimelineMarkers({
  sets,
  actions,
  playlistActions,
  groups,
  videoTimeOf,
  teamName,
}: TimelineMarkerInput): TimelineMarker[] {
  const markers: TimelineMarker[] = [];
  if (groups.playlist) {
    for (const action of playlistActions) {
      if (!action.local_timestamp) continue;
      markers.push({
        kind: 'playlist',
        time: videoTimeOf(action.local_timestamp, action.point.set_id, action.id),
        label: `#${action.player_number} ${action.skill}`,
      });
    }
  }
  const starts = groups.setStart ? setStartTimestamps(actions) : new Map<string, string>();
  for (const set of bySetNumber(sets)) {
    const start = starts.get(set.id);
    if (start !== undefined) markers.push({ kind: 'setStart', time: videoTimeOf(start, set.id), label: `Set ${set.set_number} start` });
    const inSet = ` (Set ${set.set_number})`;
    for (const point of set.points ?? []) {
      if (groups.timeouts) {
        for (const timeout of point.timeouts ?? []) {
          if (!timeout.local_timestamp) continue;
          markers.push({
            kind: 'timeout',
            time: videoTimeOf(timeout.local_timestamp, set.id),
            label: `Timeout — ${teamName(timeout.team)}${inSet}`,
          });
        }
      }
      if (groups.substitutions) {
        for (const sub of point.substitutions ?? []) {
          if (!sub.local_timestamp) continue;
          markers.push({
            kind: 'substitution',
            time: videoTimeOf(sub.local_timestamp, set.id),
            label: `Sub — ${teamName(sub.team)} #${sub.sub_out}→#${sub.sub_in}${inSet}`,
          });
        }
      }
    }
  }
  return markers.sort((a, b) => a.time - b.time);
}

export interface MarkerCluster {
  /** The earliest time among its markers. */
  time: number;
  /** Where it sits on the bar, 0–100. */
  percent: number;
  count: number;
  /** The shape drawn: the first kind present of set start, timeout, substitution; else playlist. */
  kind: MarkerKind;
  labels: string[];
}

/** Markers closer than this on screen merge into one. */
export const CLUSTER_DISTANCE_PX = 6;

const SHAPE_PRECEDENCE: readonly MarkerKind[] = ['setStart', 'timeout', 'substitution', 'playlist'];

function clusterKind(kinds: ReadonlySet<MarkerKind>): MarkerKind {
  return SHAPE_PRECEDENCE.find((kind) => kinds.has(kind)) ?? 'playlist';
}

/**
 * Places markers on a bar of `barWidthPx` showing `duration` seconds and
 * merges each run that lies within 6 px of its first marker.
 */
export function clusterMarkers(markers: readonly TimelineMarker[], duration: number, barWidthPx: number): MarkerCluster[] {
  if (!(duration > 0) || !(barWidthPx > 0) || !Number.isFinite(duration) || !Number.isFinite(barWidthPx)) return [];
  const reach = (CLUSTER_DISTANCE_PX / barWidthPx) * 100;
  const placed = markers
    .map((marker) => ({ marker, percent: Math.min(100, Math.max(0, (marker.time / duration) * 100 || 0)) }))
    .sort((a, b) => a.percent - b.percent || a.marker.time - b.marker.time);
  const clusters: { first: number; time: number; kinds: Set<MarkerKind>; labels: string[] }[] = [];
  for (const { marker, percent } of placed) {
    const open = clusters.at(-1);
    if (open && percent - open.first <= reach) {
      open.time = Math.min(open.time, marker.time);
      open.kinds.add(marker.kind);
      open.labels.push(marker.label);
    } else {
      clusters.push({ first: percent, time: marker.time, kinds: new Set([marker.kind]), labels: [marker.label] });
    }
  }
  return clusters.map(({ first, time, kinds, labels }) => ({
    time,
    percent: first,
    count: labels.length,
    kind: clusterKind(kinds),
    labels,
  }));
}
