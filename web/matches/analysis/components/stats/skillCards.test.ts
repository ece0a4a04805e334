import { describe, expect, it } from 'vitest';
import type { SkillRecord, TeamStatistics } from '../../../scout/types';
import { EMPTY_SKILL_RECORD } from '../../statsColumns';
import { visibleSkillCards } from './skillCards';

const side = (totals: Record<string, number>): TeamStatistics => ({
  team_name: 'Side',
  sideout_rate: 0,
  breakpoint_rate: 0,
  skills: Object.fromEntries(Object.entries(totals).map(([skill, total]): [string, SkillRecord] => [skill, { ...EMPTY_SKILL_RECORD, total }])),
});

describe('skill cards', () => {
  it.each([
    ['no skill records at all', side({}), side({}), ['Attack', 'Service', 'Reception', 'Block']],
    ['digs on neither side', side({ attack: 40, dig: 0 }), side({ attack: 38 }), ['Attack', 'Service', 'Reception', 'Block']],
    ['digs on the away side only', side({}), side({ dig: 3 }), ['Attack', 'Service', 'Reception', 'Block', 'Dig']],
    ['sets and free balls at home', side({ set: 50, 'free-ball': 2 }), side({}), ['Attack', 'Service', 'Reception', 'Block', 'Set', 'Freeball']],
  ])('with %s', (_case, home, away, titles) => {
    expect(visibleSkillCards(home, away).map((card) => card.title)).toEqual(titles);
  });
});
