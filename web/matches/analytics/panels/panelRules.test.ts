import { describe, expect, it } from 'vitest';
import type { StartingLineupRecord } from '../teamRecords';
import { heatGrid, sdeWords, shadeOpacity, usesLightText, ZONE_LAYOUTS } from './heatmapRules';
import { deltaTone, isLowN, ralliesText } from './situationsRules';
import { jerseyOfKey, lineupView, rowLabel, setsAnalyzed, setterSwitchLabel, toggleSetter } from './startingRotationRules';

const zone = (key: string, count: number, pct: number) => ({ key, count, pct });

const twoSetters: StartingLineupRecord = {
  total_sets: 10,
  by_zone: [zone('Z1', 6, 0.6), zone('Z4', 4, 0.4)],
  by_row: [zone('back', 6, 0.6), zone('front', 4, 0.4)],
  by_setter: [
    { ...zone('#7', 7, 0.7), by_zone: [zone('Z1', 7, 1)], by_row: [zone('back', 7, 1)] },
    { ...zone('#12', 3, 0.3), by_zone: [zone('Z4', 3, 1)], by_row: [zone('front', 3, 1)] },
  ],
};
const oneSetter: StartingLineupRecord = { ...twoSetters, by_setter: twoSetters.by_setter.slice(0, 1) };

describe('starting rotation rules', () => {
  it.each([
    ['all setters', twoSetters, 'all', { byZone: twoSetters.by_zone, byRow: twoSetters.by_row, sets: 10, oneSetter: false }],
    ['one of two setters', twoSetters, '#12', { byZone: [zone('Z4', 3, 1)], byRow: [zone('front', 3, 1)], sets: 3, oneSetter: true }],
    ['a setter no longer in the record', twoSetters, '#4', { byZone: [], byRow: [], sets: 0, oneSetter: true }],
    ['a setter of a one-setter team', oneSetter, '#7', { byZone: oneSetter.by_zone, byRow: oneSetter.by_row, sets: 10, oneSetter: false }],
  ])('show %s', (_case, record, selected, expected) => {
    expect(lineupView(record, selected)).toEqual(expected);
  });

  it.each([
    ['#7', 7, '7'],
    ['#0', 0, '0'],
    ['Rossi', null, 'Rossi'],
    ['#7b', null, '#7b'],
  ])('read the setter key %s', (key, jersey, label) => {
    expect(jerseyOfKey(key)).toBe(jersey);
    expect(setterSwitchLabel(key)).toBe(label);
  });

  it('toggle a tapped setter back to all and label rows and counts', () => {
    expect(toggleSetter('all', '#7')).toBe('#7');
    expect(toggleSetter('#7', '#7')).toBe('all');
    expect(toggleSetter('#7', '#12')).toBe('#12');
    expect([rowLabel('front'), rowLabel('back'), rowLabel('other')]).toEqual(['Front row', 'Back row', 'Back row']);
    expect([setsAnalyzed(1, false), setsAnalyzed(3, true)]).toEqual(['1 set analyzed', '3 sets analyzed · this setter']);
  });
});

describe('situations rules', () => {
  it.each([
    [19, true, '19 rallies'],
    [20, false, '20 rallies'],
    [1, true, '1 rally'],
  ])('%i rallies: low n %s', (rallies, low, text) => {
    expect(isLowN(rallies)).toBe(low);
    expect(ralliesText(rallies)).toBe(text);
  });

  it.each([
    [0.005, 'neutral'],
    [0.01, 'neutral'],
    [0.02, 'positive'],
    [-0.005, 'neutral'],
    [-0.02, 'negative'],
  ])('a delta of %d is %s', (delta, tone) => {
    expect(deltaTone(delta)).toBe(tone);
  });
});

describe('heat map rules', () => {
  it('lay out both courts in both orientations', () => {
    expect(ZONE_LAYOUTS.vertical).toEqual({
      target: [[4, 3, 2], [7, 8, 9], [5, 6, 1]],
      origin: [[1, 6, 5], [9, 8, 7], [2, 3, 4]],
    });
    expect(ZONE_LAYOUTS.horizontal).toEqual({
      origin: [[5, 7, 4], [6, 8, 3], [1, 9, 2]],
      target: [[2, 9, 1], [3, 8, 6], [4, 7, 5]],
    });
  });

  it('shade equal attempts fully', () => {
    const grid = heatGrid(
      [1, 2, 3].map((zone) => ({ zone, attempts: 5, kill_pct: 0.4 })),
      ZONE_LAYOUTS.vertical.origin,
    ).flat();
    expect(grid.filter((cell) => cell.hasData).map((cell) => [cell.zone, cell.intensity])).toEqual([
      [1, 1],
      [2, 1],
      [3, 1],
    ]);
    expect(grid.filter((cell) => !cell.hasData).every((cell) => cell.intensity === 0)).toBe(true);
  });

  it('shade against the busiest zone of the same grid, and leave a grid without attempts unshaded', () => {
    const cells = heatGrid(
      [
        { zone: 4, attempts: 8, kill_pct: 0.5 },
        { zone: 2, attempts: 2, kill_pct: 0 },
      ],
      ZONE_LAYOUTS.vertical.target,
    );
    expect(cells[0]!.map((cell) => cell.intensity)).toEqual([1, 0, 0.25]);
    const empty = heatGrid([{ zone: 4, attempts: 0, kill_pct: 0 }], ZONE_LAYOUTS.horizontal.origin).flat();
    expect(empty.some((cell) => cell.hasData || cell.intensity !== 0)).toBe(false);
  });

  it.each([
    [0, 0.18, false],
    [0.5, 0.54, false],
    [0.51, 0.5472, true],
    [1, 0.9, true],
  ])('an intensity of %d gives opacity %d, light text %s', (intensity, opacity, light) => {
    expect(shadeOpacity(intensity)).toBeCloseTo(opacity);
    expect(usesLightText(intensity)).toBe(light);
  });

  it.each([
    [0.7, 'diverse — hard to scout'],
    [0.69, 'balanced'],
    [0.45, 'balanced'],
    [0.44, 'predictable'],
  ])('call a spread of %d %s', (sde, words) => {
    expect(sdeWords(sde)).toBe(words);
  });
});
