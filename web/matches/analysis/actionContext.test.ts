import { describe, expect, it } from 'vitest';
import { playMarks, zoneMark, type RowDetails } from './actionContext';

describe('zone marks', () => {
  it.each<[string, RowDetails, string | null]>([
    ['from one zone to another', { from_zone: 2, to_zone: 5 }, 'Z2→5'],
    ['into a cone of a cone file', { from_zone: 2, to_zone: null, to_cone: 1 }, 'Z2→C1'],
    ['into a cone, start unknown', { to_cone: 8 }, 'Z→C8'],
    ['a zone wins over a cone', { from_zone: 4, to_zone: 6, to_cone: 3 }, 'Z4→6'],
    ['only the end zone', { to_zone: 5 }, 'Z→5'],
    ['only the start zone', { from_zone: 4, to_zone: null, to_cone: null }, 'Z4→'],
    ['no zones at all', {}, null],
  ])('%s', (_case, details, mark) => {
    expect(zoneMark(details)).toBe(mark);
  });
});

describe('play marks', () => {
  it.each<[string, string, RowDetails, string[]]>([
    ['an attack into a two-man block', 'A', { num_blockers: 2 }, ['B2']],
    ['an attack against no block', 'A', { num_blockers: 0 }, ['B0']],
    ['an attack through a hole in the block', 'A', { num_blockers: null, hole_block: true }, ['B hole']],
    ['an attack with unknown blockers', 'A', { num_blockers: null, hole_block: false }, ['B-']],
    ['a combination through a hole', 'A', { attack_combination: 'X5', hole_block: true }, ['X5', 'B hole']],
    ["a set with the setter's call and set type", 'E', { setter_call: 'K1', set_type: 'F' }, ['K1 F']],
    ['a set without a call', 'E', {}, []],
    ['a serve', 'S', { num_blockers: 2, hole_block: true }, []],
  ])('%s', (_case, skill, details, marks) => {
    expect(playMarks({ _skill_abbr: skill }, details)).toEqual(marks);
  });
});
