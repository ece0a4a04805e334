import type { CellTone } from '../../statsColumns';
import type { StatisticsSkill, TeamStatistics } from '../../../scout/types';

export interface SkillCardSpec {
  skill: StatisticsSkill;
  title: string;
  /** What the success rate means for this skill. */
  successCaption: string;
  successTone: CellTone;
  efficiencyTone: CellTone;
  /** Shown even when neither side has a touch of it. */
  always: boolean;
}

export const SKILL_CARDS: readonly SkillCardSpec[] = [
  { skill: 'attack', title: 'Attack', successCaption: 'Kill%', successTone: { metric: 'attack.kill_pct' }, efficiencyTone: { metric: 'attack.eff' }, always: true },
  { skill: 'service', title: 'Service', successCaption: 'Ace%', successTone: { metric: 'serve.ace_pct' }, efficiencyTone: { metric: 'serve.eff' }, always: true },
  {
    skill: 'reception',
    title: 'Reception',
    successCaption: 'Perf%',
    successTone: { metric: 'reception.exc_pct' },
    efficiencyTone: { metric: 'reception.eff' },
    always: true,
  },
  { skill: 'block', title: 'Block', successCaption: 'Kill%', successTone: { metric: 'attack.kill_pct' }, efficiencyTone: { metric: 'block.eff' }, always: true },
  { skill: 'dig', title: 'Dig', successCaption: 'Succ%', successTone: 'plain', efficiencyTone: { metric: 'set.eff' }, always: false },
  { skill: 'set', title: 'Set', successCaption: 'Succ%', successTone: 'plain', efficiencyTone: { metric: 'set.eff' }, always: false },
  { skill: 'free-ball', title: 'Freeball', successCaption: 'Succ%', successTone: 'plain', efficiencyTone: { metric: 'set.eff' }, always: false },
];

/** The four main cards, then the minor skills either side has touched. */
export function visibleSkillCards(home: TeamStatistics, away: TeamStatistics): SkillCardSpec[] {
  return SKILL_CARDS.filter(
    (card) => card.always || (home.skills?.[card.skill]?.total ?? 0) > 0 || (away.skills?.[card.skill]?.total ?? 0) > 0,
  );
}
