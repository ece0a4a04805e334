import { describe, expect, it } from 'vitest';
import { scoutTimeToSeconds } from './scoutTime';

describe('scout clock times', () => {
  it.each([
    ['01.02.03', 3723],
    ['01:02:03', 3723],
    ['1:02.03', 3723],
    ['02:03', 123],
    ['02.03', 123],
    ['-00.00.05', -5],
    ['-02:03', -123],
    [' 00:01:00 ', 60],
    ['45', 45],
    ['12.5.x', 12 * 3600 + 5 * 60],
    ['xx:10', 10],
    ['02:', 120],
    ['1.2.3.4', 0],
    ['abc', 0],
    ['-', 0],
    ['', 0],
    [null, 0],
    [undefined, 0],
  ])('%j is %j seconds', (timestamp, seconds) => {
    expect(scoutTimeToSeconds(timestamp)).toBe(seconds);
  });
});
