import { describe, expect, it } from 'vitest';
import { lastIndexAtOrBefore, toVideoTime, type Alignment, type SyncPoint } from './videoTime';

const point = (localTimestamp: string, videoOffsetSeconds: number): SyncPoint => ({ localTimestamp, videoOffsetSeconds });

function alignment(partial: Partial<Alignment>): Alignment {
  return { auto: [], manual: [], setOffset: 0, ...partial };
}

describe('scout time → video time', () => {
  it.each<[string, string, Partial<Alignment>, number]>([
    ['no anchors: scout seconds plus the set offset', '00.10.00', { setOffset: 30 }, 630],
    ['a manual anchor applies at its own moment', '00.10.00', { manual: [point('00.10.00', 700)], setOffset: 30 }, 700],
    ['a manual anchor shifts later moments, without the set offset', '00.11.00', { manual: [point('00.10.00', 700)], setOffset: 30 }, 760],
    ['before the first manual anchor the set offset applies', '00.09.00', { manual: [point('00.10.00', 700)], setOffset: 30 }, 570],
    ['a result below zero is 0', '00.00.10', { setOffset: -50 }, 0],
    ['a manual anchor before the video start gives 0', '00.10.05', { manual: [point('00.10.00', -20)], setOffset: 30 }, 0],
    ['one automatic anchor', '00.10.05', { auto: [point('00.10.00', 100)] }, 105],
    ['before every automatic anchor the first applies', '00.09.00', { auto: [point('00.10.00', 100), point('00.20.00', 900)] }, 40],
    ['the last automatic anchor at or before the moment', '00.20.30', { auto: [point('00.10.00', 100), point('00.20.00', 900)] }, 930],
    [
      'unsorted automatic anchors',
      '00.15.00',
      { auto: [point('00.20.00', 900), point('00.05.00', 10), point('00.10.00', 100)] },
      400,
    ],
    ['automatic anchors with the set offset', '00.10.05', { auto: [point('00.10.00', 100)], setOffset: 7 }, 112],
    [
      'a manual anchor measured through the automatic ones',
      // base(00.21.00) = 960; base(00.12.00) = 220, so the shift is 300 − 220 = 80.
      '00.21.00',
      { auto: [point('00.10.00', 100), point('00.20.00', 900)], manual: [point('00.12.00', 300)], setOffset: 50 },
      1040,
    ],
    [
      'several unsorted manual anchors: the last at or before wins',
      '00.31.00',
      { manual: [point('00.30.00', 2000), point('00.10.00', 700), point('00.20.00', 1500)], setOffset: 30 },
      2060,
    ],
    ['a bad timestamp counts as 0 s', 'not a time', { setOffset: 12 }, 12],
    ['a non-finite set offset counts as 0', '00.01.00', { setOffset: Number.NaN }, 60],
    ['a non-finite anchor offset counts as 0', '00.10.30', { manual: [point('00.10.00', Number.POSITIVE_INFINITY)] }, 30],
  ])('%s', (_case, timestamp, partial, expected) => {
    expect(toVideoTime(timestamp, alignment(partial))).toBe(expected);
  });

  it.each<[string, string | null | undefined, Partial<Alignment>, number]>([
    ['an override wins over the set offset', 'a1', { overrides: { a1: 42 } }, 42],
    ['an override wins over anchors', 'a1', { auto: [point('00.00.00', 5)], manual: [point('00.05.00', 900)], overrides: { a1: 42 } }, 42],
    ['an override of exactly 0 is ignored', 'a1', { overrides: { a1: 0 } }, 630],
    ['an override for another action is ignored', 'a2', { overrides: { a1: 42 } }, 630],
    ['without an action id overrides are ignored', null, { overrides: { a1: 42 } }, 630],
    ['a non-finite override is ignored', 'a1', { overrides: { a1: Number.NaN } }, 630],
    ['a negative override is 0', 'a1', { overrides: { a1: -3 } }, 0],
  ])('%s', (_case, actionId, partial, expected) => {
    expect(toVideoTime('00.10.00', alignment({ setOffset: 30, ...partial }), actionId)).toBe(expected);
  });

  it('sorts each list instance once, and a new instance afresh', () => {
    const auto = [point('00.20.00', 900), point('00.10.00', 100)];
    const shared = alignment({ auto });
    expect(toVideoTime('00.10.30', shared)).toBe(130);
    // A new list instance is sorted afresh.
    expect(toVideoTime('00.10.30', alignment({ auto: [point('00.10.00', 200)] }))).toBe(230);
    expect(toVideoTime('00.20.30', shared)).toBe(930);
  });
});

describe('binary search for the last entry at or before a value', () => {
  it.each([
    [[], 5, -1],
    [[10], 5, -1],
    [[10], 10, 0],
    [[10, 20, 20, 30], 20, 2],
    [[10, 20, 30], 25, 1],
    [[10, 20, 30], 99, 2],
  ])('%j at %d → %d', (sorted, value, index) => {
    expect(lastIndexAtOrBefore(sorted, value)).toBe(index);
  });
});
