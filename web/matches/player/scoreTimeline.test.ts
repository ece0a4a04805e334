import { describe, expect, it } from 'vitest';
import type { ScoutSet } from '../scout/types';
import katsBeds from './fixtures/katsBedsFirstTwoSets.json';
import { buildScoreTimeline, scoreAt, type ScoreEntry } from './scoreTimeline';
import { toVideoTime } from './videoTime';

// Two real sets: the home side wins the first 25–20, the away side the second 25–18.
const sets = katsBeds as unknown as ScoutSet[];
const actions = sets.flatMap((set) => (set.points ?? []).flatMap((point) => point.actions ?? []));
const offsets: Record<string, number> = { 'set-1': -73_000, 'set-2': -73_000 };
const videoTimeOf = (timestamp: string, setId: string) =>
  toVideoTime(timestamp, { auto: [], manual: [], setOffset: offsets[setId] ?? 0 });

const timeline = buildScoreTimeline(sets, actions, videoTimeOf);
const ofSet = (setNumber: number) => timeline.filter((entry) => entry.setNumber === setNumber);

describe('score overlay timeline of a real match', () => {
  it('starts each set at 0–0 at its first action, served by the first point’s server', () => {
    const starts = timeline.filter((entry) => entry.home === 0 && entry.away === 0);
    expect(starts.map(({ setNumber, serving, setsWon, previousSets }) => ({ setNumber, serving, setsWon, previousSets }))).toEqual([
      { setNumber: 1, serving: 'home', setsWon: { home: 0, away: 0 }, previousSets: [] },
      { setNumber: 2, serving: 'away', setsWon: { home: 1, away: 0 }, previousSets: [{ home: 25, away: 20 }] },
    ]);
    // 20.36.59 and 21.07.28 on the scout clock.
    expect(starts.map((entry) => entry.time)).toEqual([74_219 - 73_000, 76_048 - 73_000]);
  });

  it('ends set 1 at 25–20 with every point in order, the rally winner serving', () => {
    const set1 = ofSet(1);
    expect(set1).toHaveLength(1 + 45);
    expect(set1.at(-1)).toMatchObject({ home: 25, away: 20, serving: 'home' });
    expect(set1.map((entry) => entry.home + entry.away)).toEqual([...Array(46).keys()]);
  });

  it('counts timeouts and substitutions per side within each set', () => {
    expect(ofSet(1).at(-1)).toMatchObject({ timeouts: { home: 0, away: 2 }, substitutions: { home: 2, away: 2 } });
    expect(ofSet(2)[0]).toMatchObject({ timeouts: { home: 0, away: 0 }, substitutions: { home: 0, away: 0 } });
    expect(ofSet(2).at(-1)).toMatchObject({ home: 18, away: 25, timeouts: { home: 2, away: 1 }, substitutions: { home: 3, away: 2 } });
    // The first away timeout came before the rally of point 29 (12–16 after it).
    const firstTimeout = ofSet(1).find((entry) => entry.timeouts.away === 1);
    expect(firstTimeout).toMatchObject({ timeouts: { home: 0, away: 1 } });
    expect(firstTimeout!.home + firstTimeout!.away).toBe(30);
  });

  it('is sorted by video time', () => {
    const times = timeline.map((entry) => entry.time);
    expect(times).toEqual([...times].sort((a, b) => a - b));
  });
});

describe('score at a moment', () => {
  const entry = (time: number, home: number): ScoreEntry => ({
    time,
    setNumber: 1,
    home,
    away: 0,
    serving: null,
    setsWon: { home: 0, away: 0 },
    previousSets: [],
    timeouts: { home: 0, away: 0 },
    substitutions: { home: 0, away: 0 },
  });
  const entries = [entry(10, 0), entry(20, 1), entry(20, 2), entry(35, 3)];

  it.each([
    [0, null],
    [9.9, null],
    [10, 0],
    [19, 0],
    [20, 2],
    [34.9, 2],
    [1000, 3],
  ])('at %d s shows %s', (time, home) => {
    expect(scoreAt(entries, time)?.home ?? null).toBe(home);
  });

  it('shows nothing without entries', () => {
    expect(scoreAt([], 5)).toBeNull();
  });
});

describe('score timeline edge cases', () => {
  const set = (id: string, setNumber: number, points: ScoutSet['points']): ScoutSet => ({
    id,
    set_number: setNumber,
    video_sync_offset: 0,
    points,
  });
  const point = (index: number, score: string, winner: 'home' | 'away', timestamp = `00.0${index}.00`) => ({
    id: `p${index}`,
    point: score,
    point_index: index,
    serving_team: winner,
    rally_winner: winner,
    local_timestamp: timestamp,
  });

  it('takes sets in set-number order and points in point order, skipping points without a time', () => {
    const sets = [
      set('b', 2, [point(2, '*01:01', 'away'), point(1, 'a01:00', 'home')]),
      set('a', 1, [point(1, '00:01', 'away', ''), point(2, '01:01', 'home', '')]),
    ];
    const entries = buildScoreTimeline(sets, [], (timestamp) => toVideoTime(timestamp, { auto: [], manual: [], setOffset: 0 }));
    // A drawn set counts for nobody but is still listed.
    expect(entries.map(({ setNumber, home, away, setsWon, previousSets }) => [setNumber, home, away, setsWon, previousSets])).toEqual([
      [2, 1, 0, { home: 0, away: 0 }, [{ home: 1, away: 1 }]],
      [2, 1, 1, { home: 0, away: 0 }, [{ home: 1, away: 1 }]],
    ]);
  });
});
