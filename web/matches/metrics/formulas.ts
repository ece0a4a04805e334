import type { MetricId } from './metricCatalogue';

// Every formula reads 0 for an empty sample, so a skill nobody touched shows
// 0 rather than NaN.

export function ratio(part: number, total: number): number {
  return total === 0 ? 0 : part / total;
}

export function percent(part: number, total: number): number {
  return ratio(part, total) * 100;
}

export interface AttackCounts {
  kills: number;
  errors: number;
  blocked: number;
  total: number;
}

/** (kills − errors − blocked) / total: attack, attack after reception, transition attack. */
export function attackEfficiency({ kills, errors, blocked, total }: AttackCounts): number {
  return ratio(kills - errors - blocked, total);
}

/** Attack efficiency on the percent scale, as the running reception and transition attack lines use. */
export function attackEfficiencyPercent(counts: AttackCounts): number {
  return attackEfficiency(counts) * 100;
}

/** (aces + positives − errors) / total. */
export function serveEfficiency({ aces, positives, errors, total }: { aces: number; positives: number; errors: number; total: number }): number {
  return ratio(aces + positives - errors, total);
}

/** (positives − errors) / total: reception, set, and block with its kills as positives. */
export function simpleEfficiency({ positives, errors, total }: { positives: number; errors: number; total: number }): number {
  return ratio(positives - errors, total);
}

export const SKILL_KEYS = ['serve', 'reception', 'attack', 'attack_ra', 'attack_ta', 'block', 'set'] as const;
export type SkillKey = (typeof SKILL_KEYS)[number];

export const SKILL_LABELS: Record<SkillKey, string> = {
  serve: 'Serve',
  reception: 'Reception',
  attack: 'Attack',
  attack_ra: 'Reception Att.',
  attack_ta: 'Transition Att.',
  block: 'Block',
  set: 'Set',
};

export const SKILL_SHORT_CODES: Record<SkillKey, string> = {
  serve: 'SRV',
  reception: 'REC',
  attack: 'ATK',
  attack_ra: 'RA',
  attack_ta: 'TA',
  block: 'BLK',
  set: 'SET',
};

export const MAIN_SKILLS = ['serve', 'reception', 'attack', 'block', 'set'] as const;
export type MainSkill = (typeof MAIN_SKILLS)[number];

export const ALL_SKILLS = 'All';
export type SkillFilter = typeof ALL_SKILLS | MainSkill;
export const SKILL_FILTERS: readonly SkillFilter[] = [ALL_SKILLS, ...MAIN_SKILLS];

/** Attack after reception and transition attack are attacks. */
export function isAttackKind(skill: string): boolean {
  return skill === 'attack' || skill === 'attack_ra' || skill === 'attack_ta';
}

/** Whether a row of the given skill shows under the filter; "Attack" takes in every attack kind. */
export function matchesSkillFilter(filter: SkillFilter, skill: string): boolean {
  if (filter === ALL_SKILLS) return true;
  return filter === 'attack' ? isAttackKind(skill) : skill === filter;
}

/** The main skill whose efficiency cut-offs judge a skill; anything unknown is judged as an attack. */
export function efficiencySkill(skill: string): MainSkill {
  return (MAIN_SKILLS as readonly string[]).includes(skill) ? (skill as MainSkill) : 'attack';
}

export function efficiencyMetricFor(skill: string): MetricId {
  return `${efficiencySkill(skill)}.eff`;
}
