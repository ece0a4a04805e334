import { describe, expect, it } from 'vitest';
import type { ScoutSet } from '../scout/types';
import { DEFAULT_TIMELINE_MARKER_GROUPS, type TimelineMarkerGroups } from './analysisStore';
import { buildTimelineMarkers, clusterMarkers, type MarkerKind, type TimelineMarker } from './timelineMarkers';
import { toVideoTime } from './videoTime';

const action = (id: string, setId: string, timestamp: string, player = 7, skill = 'attack') => ({
  id,
  local_timestamp: timestamp,
  player_number: player,
  skill,
  point: { set_id: setId },
});

const sets: ScoutSet[] = [
  {
    id: 's2',
    set_number: 2,
    video_sync_offset: 0,
    points: [
      {
        id: 'p2',
        point: '00:01',
        point_index: 0,
        serving_team: 'home',
        rally_winner: 'away',
        local_timestamp: '00.30.00',
        timeouts: [{ team: 'away', local_timestamp: '00.31.00' }],
        substitutions: [{ team: 'home', sub_out: 4, sub_in: 12, local_timestamp: '00.32.00' }],
      },
    ],
  },
  {
    id: 's1',
    set_number: 1,
    video_sync_offset: 0,
    points: [
      {
        id: 'p1',
        point: '01:00',
        point_index: 0,
        serving_team: 'home',
        rally_winner: 'home',
        local_timestamp: '00.01.00',
        timeouts: [{ team: 'home', local_timestamp: '00.02.00' }, { team: 'home', local_timestamp: '' }],
      },
    ],
  },
];
const actions = [
  action('a3', 's2', '00.30.05'),
  action('a1', 's1', '00.01.10'),
  action('a2', 's1', '00.01.00', 9, 'service'),
];
const offsets: Record<string, number> = { s1: 0, s2: 100 };
const overrides = { a3: 5000 };
const videoTimeOf = (timestamp: string, setId: string, actionId?: string) =>
  toVideoTime(timestamp, { auto: [], manual: [], setOffset: offsets[setId] ?? 0, overrides }, actionId);
const teamName = (side: 'home' | 'away') => (side === 'home' ? 'Kats' : 'Beds');

function markers(groups: Partial<TimelineMarkerGroups>, playlistActions = [actions[0]!, action('a4', 's1', '')]) {
  return buildTimelineMarkers({
    sets,
    actions,
    playlistActions,
    groups: { playlist: false, setStart: false, timeouts: false, substitutions: false, ...groups },
    videoTimeOf,
    teamName,
  });
}

describe('timeline markers', () => {
  it.each<[string, Partial<TimelineMarkerGroups>, TimelineMarker[]]>([
    ['none switched on', {}, []],
    [
      'set starts at each set’s earliest action',
      { setStart: true },
      [
        { kind: 'setStart', time: 60, label: 'Set 1 start' },
        { kind: 'setStart', time: 1905, label: 'Set 2 start' },
      ],
    ],
    [
      'timeouts with a time, named by team and set',
      { timeouts: true },
      [
        { kind: 'timeout', time: 120, label: 'Timeout — Kats (Set 1)' },
        { kind: 'timeout', time: 1960, label: 'Timeout — Beds (Set 2)' },
      ],
    ],
    ['substitutions', { substitutions: true }, [{ kind: 'substitution', time: 2020, label: 'Sub — Kats #4→#12 (Set 2)' }]],
    [
      'playlist actions with a time, at their overridden time',
      { playlist: true },
      [{ kind: 'playlist', time: 5000, label: '#7 attack' }],
    ],
  ])('%s', (_case, groups, expected) => {
    expect(markers(groups)).toEqual(expected);
  });

  it('sorts every layer together by time', () => {
    const all = markers({ playlist: true, setStart: true, timeouts: true, substitutions: true });
    expect(all.map((marker) => marker.time)).toEqual([60, 120, 1905, 1960, 2020, 5000]);
    expect(markers(DEFAULT_TIMELINE_MARKER_GROUPS).map((marker) => marker.kind)).toEqual(['setStart', 'setStart', 'playlist']);
  });
});

const marker = (kind: MarkerKind, time: number, label = `${kind} ${time}`): TimelineMarker => ({ kind, time, label });

describe('marker clusters', () => {
  // A 100 s video: on a 1000 px bar one second is 10 px, on a 100 px bar 1 px.
  const close = [marker('playlist', 10), marker('timeout', 10.4), marker('setStart', 13), marker('substitution', 15), marker('playlist', 60)];

  it('merges two markers 4 px apart into one cluster of 2 on a wide bar', () => {
    expect(clusterMarkers(close, 100, 1000)).toEqual([
      { time: 10, percent: 10, count: 2, kind: 'timeout', labels: ['playlist 10', 'timeout 10.4'] },
      { time: 13, percent: 13, count: 1, kind: 'setStart', labels: ['setStart 13'] },
      { time: 15, percent: 15, count: 1, kind: 'substitution', labels: ['substitution 15'] },
      { time: 60, percent: 60, count: 1, kind: 'playlist', labels: ['playlist 60'] },
    ]);
  });

  it('merges more on a narrow bar, within 6 px of the cluster’s first marker, taking the set start shape first', () => {
    expect(clusterMarkers(close, 100, 100)).toEqual([
      {
        time: 10,
        percent: 10,
        count: 4,
        kind: 'setStart',
        labels: ['playlist 10', 'timeout 10.4', 'setStart 13', 'substitution 15'],
      },
      { time: 60, percent: 60, count: 1, kind: 'playlist', labels: ['playlist 60'] },
    ]);
  });

  it('measures from the first marker, not the previous one', () => {
    const chain = [marker('playlist', 0), marker('playlist', 5), marker('playlist', 10)];
    expect(clusterMarkers(chain, 100, 100).map((cluster) => cluster.count)).toEqual([2, 1]);
  });

  it.each<[string, TimelineMarker[], MarkerKind]>([
    ['timeout over substitution', [marker('substitution', 1), marker('timeout', 1.1)], 'timeout'],
    ['substitution over playlist', [marker('playlist', 1), marker('substitution', 1.1)], 'substitution'],
    ['playlist alone', [marker('playlist', 1), marker('playlist', 1.1)], 'playlist'],
  ])('shape: %s', (_case, input, kind) => {
    expect(clusterMarkers(input, 100, 1000)[0]?.kind).toBe(kind);
  });

  it('clamps positions to the bar and takes the earliest time', () => {
    const outside = [marker('playlist', 130), marker('setStart', 120), marker('timeout', -5)];
    expect(clusterMarkers(outside, 100, 1000)).toEqual([
      { time: -5, percent: 0, count: 1, kind: 'timeout', labels: ['timeout -5'] },
      { time: 120, percent: 100, count: 2, kind: 'setStart', labels: ['setStart 120', 'playlist 130'] },
    ]);
  });

  it.each([
    [0, 1000],
    [Number.NaN, 1000],
    [100, 0],
  ])('places nothing for duration %d and width %d', (duration, width) => {
    expect(clusterMarkers(close, duration, width)).toEqual([]);
  });
});
