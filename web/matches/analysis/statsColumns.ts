// The columns of a skill card's zone table: which number of the statistics
// record each one shows and which metric colours it. Every rate in the
// record is a percent; fraction metrics judge it after conversion.
import { formatPercentValue } from '../metrics/formats';
import { colour, METRIC_COLOURS } from '../metrics/judge';
import type { MetricId } from '../metrics/metricCatalogue';
import type { SkillRecord, StatisticsSkill } from '../scout/types';

/** Zones as the court rotates: the server's zone first, then anticlockwise. */
export const ZONE_ORDER = [1, 6, 5, 4, 3, 2] as const;

/** A missing skill or zone record counts as all zeros. */
export const EMPTY_SKILL_RECORD: SkillRecord = {
  total: 0,
  points: 0,
  errors: 0,
  blocked: 0,
  penalties: 0,
  success_rate: 0,
  efficiency: 0,
  error_rate: 0,
  blocked_rate: 0,
  penalties_rate: 0,
};

export type CellTone = { metric: MetricId } | 'error' | 'plain';

export interface RateColumn {
  label: string;
  /** Percent; null for a column that has nothing to show for this skill. */
  value(record: SkillRecord): number | null;
  tone: CellTone;
}

/** Share of a skill's touches graded with any of the given symbols, in percent; 0 without touches. */
export function shareOf(record: SkillRecord, ...symbols: string[]): number {
  if (record.total === 0) return 0;
  const graded = symbols.reduce((sum, symbol) => sum + (record.situations?.[symbol]?.total ?? 0), 0);
  return (graded / record.total) * 100;
}

/** Efficiency of the touches in one rally situation (RA, TSO, TBP, RA-double-plus), in percent. */
export function situationEfficiency(record: SkillRecord, situation: string): number {
  return record.situations?.[situation]?.efficiency ?? 0;
}

const column = (label: string, value: RateColumn['value'], tone: CellTone = 'plain'): RateColumn => ({ label, value, tone });
const metric = (id: MetricId): CellTone => ({ metric: id });
const share = (...symbols: string[]) => (record: SkillRecord) => shareOf(record, ...symbols);
const situation = (key: string) => (record: SkillRecord) => situationEfficiency(record, key);

const errorRate = (record: SkillRecord) => record.error_rate;
const successRate = (record: SkillRecord) => record.success_rate;
const efficiency = (record: SkillRecord) => record.efficiency;
const penaltiesRate = (record: SkillRecord) => record.penalties_rate;

const ATTACK_EFF = metric('attack.eff');

const COLUMNS: Record<StatisticsSkill, readonly RateColumn[]> = {
  attack: [
    column('ERR%', errorRate, metric('attack.err_pct')),
    column('BLO%', (record) => record.blocked_rate, metric('attack.blocked_pct')),
    column('RA', situation('RA'), ATTACK_EFF),
    column('TSO', situation('TSO'), ATTACK_EFF),
    column('TBP', situation('TBP'), ATTACK_EFF),
    column('RA#+', situation('RA-double-plus'), ATTACK_EFF),
    column('PTS%', successRate, metric('attack.kill_pct')),
    column('EFF%', efficiency, ATTACK_EFF),
  ],
  service: [
    column('ERR%', errorRate, metric('serve.err_pct')),
    column('-%', share('-'), metric('serve.neg_pct')),
    column('!%', share('!')),
    column('/%', penaltiesRate, metric('serve.penalty_pct')),
    column('pos%', share('+'), metric('serve.pos_pct')),
    column('PTS%', successRate, metric('serve.ace_pct')),
    column('EFF%', efficiency, metric('serve.eff')),
  ],
  reception: [
    column('ERR%', errorRate, metric('reception.err_pct')),
    column('/%', penaltiesRate, metric('reception.penalty_pct')),
    column('-%', share('-'), metric('reception.neg_pct')),
    column('!%', share('!')),
    column('pos%', share('+', '#'), metric('reception.positive_pct')),
    column('EXC%', share('#'), metric('reception.exc_pct')),
    column('EFF%', efficiency, metric('reception.eff')),
  ],
  block: [
    column('/%', share('/')),
    column('=%', share('=')),
    column('-%', share('-')),
    column('!%', share('!')),
    column('POS%', share('+')),
    column('KILL%', successRate, metric('attack.kill_pct')),
    column('RAT%', efficiency, metric('block.eff')),
  ],
  // Digs, sets and free balls carry no per-symbol breakdown worth a column of its own.
  dig: [],
  set: [],
  'free-ball': [],
};

const MINOR_SKILL_COLUMNS: readonly RateColumn[] = [
  column('ERR%', errorRate, 'error'),
  column('-', () => null),
  column('SUCC%', successRate),
  column('EFF%', efficiency, metric('set.eff')),
];

/** The rate columns after "TOT", in order. */
export function zoneColumns(skill: StatisticsSkill): readonly RateColumn[] {
  const columns = COLUMNS[skill];
  return columns.length > 0 ? columns : MINOR_SKILL_COLUMNS;
}

/** The colour of a rate cell, or undefined for the plain text colour. */
export function cellColour(tone: CellTone, value: number | null): string | undefined {
  if (value === null || tone === 'plain') return undefined;
  if (tone === 'error') return value > 0 ? METRIC_COLOURS.red : METRIC_COLOURS.muted;
  return colour(tone.metric, value, 'percent');
}

/** A zone's touch count; an empty zone shows "-". */
export function formatZoneTotal(total: number): string {
  return total === 0 ? '-' : String(total);
}

/** One decimal and "%"; a column without a value shows "-". */
export function formatRateCell(value: number | null): string {
  return value === null ? '-' : formatPercentValue(value);
}

/** The skill record of a side, or zeros. */
export function skillRecordOf(skills: Partial<Record<StatisticsSkill, SkillRecord>> | undefined, skill: StatisticsSkill): SkillRecord {
  return skills?.[skill] ?? EMPTY_SKILL_RECORD;
}

/** A zone of a skill record, or zeros. */
export function zoneRecordOf(record: SkillRecord, zone: number): SkillRecord {
  return record.zones?.[String(zone)] ?? EMPTY_SKILL_RECORD;
}
