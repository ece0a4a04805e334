import { describe, expect, it } from 'vitest';
import { METRIC_COLOURS } from '../metrics/judge';
import type { MetricId } from '../metrics/metricCatalogue';
import type { SkillRecord, StatisticsSkill } from '../scout/types';
import {
  cellColour,
  type CellTone,
  EMPTY_SKILL_RECORD,
  formatRateCell,
  formatZoneTotal,
  shareOf,
  situationEfficiency,
  skillRecordOf,
  zoneColumns,
  zoneRecordOf,
} from './statsColumns';

const situations = (entries: Record<string, [total: number, efficiency: number]>) =>
  Object.fromEntries(Object.entries(entries).map(([key, [total, efficiency]]) => [key, { total, efficiency }]));

// 20 touches: 5 #, 4 +, 3 !, 2 -, 4 /, 2 =.
const RECORD: SkillRecord = {
  total: 20,
  points: 5,
  errors: 2,
  blocked: 4,
  penalties: 4,
  success_rate: 25,
  efficiency: -5,
  error_rate: 10,
  blocked_rate: 20,
  penalties_rate: 20,
  situations: situations({
    '#': [5, 100],
    '+': [4, 0],
    '!': [3, 0],
    '-': [2, 0],
    '/': [4, -100],
    '=': [2, -100],
    RA: [8, 37.5],
    TSO: [6, 16.67],
    TBP: [6, -33.33],
    'RA-double-plus': [3, 66.67],
  }),
};

const row = (skill: StatisticsSkill) =>
  zoneColumns(skill).map((column) => [column.label, formatRateCell(column.value(RECORD)), column.tone]);

const metric = (id: MetricId): CellTone => ({ metric: id });

describe('zone table columns', () => {
  it.each<[StatisticsSkill, (string | object)[][]]>([
    [
      'attack',
      [
        ['ERR%', '10.0%', metric('attack.err_pct')],
        ['BLO%', '20.0%', metric('attack.blocked_pct')],
        ['RA', '37.5%', metric('attack.eff')],
        ['TSO', '16.7%', metric('attack.eff')],
        ['TBP', '-33.3%', metric('attack.eff')],
        ['RA#+', '66.7%', metric('attack.eff')],
        ['PTS%', '25.0%', metric('attack.kill_pct')],
        ['EFF%', '-5.0%', metric('attack.eff')],
      ],
    ],
    [
      'service',
      [
        ['ERR%', '10.0%', metric('serve.err_pct')],
        ['-%', '10.0%', metric('serve.neg_pct')],
        ['!%', '15.0%', 'plain'],
        ['/%', '20.0%', metric('serve.penalty_pct')],
        ['pos%', '20.0%', metric('serve.pos_pct')],
        ['PTS%', '25.0%', metric('serve.ace_pct')],
        ['EFF%', '-5.0%', metric('serve.eff')],
      ],
    ],
    [
      'reception',
      [
        ['ERR%', '10.0%', metric('reception.err_pct')],
        ['/%', '20.0%', metric('reception.penalty_pct')],
        ['-%', '10.0%', metric('reception.neg_pct')],
        ['!%', '15.0%', 'plain'],
        ['pos%', '45.0%', metric('reception.positive_pct')],
        ['EXC%', '25.0%', metric('reception.exc_pct')],
        ['EFF%', '-5.0%', metric('reception.eff')],
      ],
    ],
    [
      'block',
      [
        ['/%', '20.0%', 'plain'],
        ['=%', '10.0%', 'plain'],
        ['-%', '10.0%', 'plain'],
        ['!%', '15.0%', 'plain'],
        ['POS%', '20.0%', 'plain'],
        ['KILL%', '25.0%', metric('attack.kill_pct')],
        ['RAT%', '-5.0%', metric('block.eff')],
      ],
    ],
    ...(['dig', 'set', 'free-ball'] as const).map((skill): [StatisticsSkill, (string | object)[][]] => [
      skill,
      [
        ['ERR%', '10.0%', 'error'],
        ['-', '-', 'plain'],
        ['SUCC%', '25.0%', 'plain'],
        ['EFF%', '-5.0%', metric('set.eff')],
      ],
    ]),
  ])('of %s read the record and name their metric', (skill, expected) => {
    expect(row(skill)).toEqual(expected);
  });

  it('show zeros, not gaps, for a zone without touches', () => {
    for (const skill of ['attack', 'service', 'reception', 'block'] as const) {
      expect(zoneColumns(skill).map((column) => formatRateCell(column.value(EMPTY_SKILL_RECORD)))).toEqual(
        zoneColumns(skill).map(() => '0.0%'),
      );
    }
    expect(formatZoneTotal(0)).toBe('-');
    expect(formatZoneTotal(14)).toBe('14');
  });
});

describe('share of a symbol', () => {
  it.each([
    ['one symbol', ['#'], 25],
    ['two symbols together', ['+', '#'], 45],
    ['a symbol nobody was graded with', ['?'], 0],
  ])('counts %s over the total', (_case, symbols, expected) => {
    expect(shareOf(RECORD, ...symbols)).toBe(expected);
  });

  it('is 0 without a total, and without situations', () => {
    expect(shareOf({ ...RECORD, total: 0 }, '#')).toBe(0);
    expect(shareOf({ ...RECORD, situations: undefined }, '#')).toBe(0);
    expect(situationEfficiency({ ...RECORD, situations: undefined }, 'RA')).toBe(0);
  });
});

describe('cell colours', () => {
  it.each<[string, Parameters<typeof cellColour>, string | undefined]>([
    // Percents meet fraction metrics after conversion: 42% attack efficiency is good.
    ['an efficiency at the good cut-off', [metric('attack.eff'), 42], METRIC_COLOURS.green],
    ['an efficiency just below it', [metric('attack.eff'), 41], METRIC_COLOURS.amber],
    ['a negative efficiency', [metric('attack.eff'), -10], METRIC_COLOURS.red],
    ['a percent metric judged as it is', [metric('attack.blocked_pct'), 8], METRIC_COLOURS.green],
    ['a lower-is-better rate above its fair cut-off', [metric('serve.neg_pct'), 31], METRIC_COLOURS.red],
    ['errors in the red tone', ['error', 3], METRIC_COLOURS.red],
    ['no errors in the red tone', ['error', 0], METRIC_COLOURS.muted],
    ['a plain column', ['plain', 50], undefined],
    ['a column without value', [metric('set.eff'), null], undefined],
  ])('paint %s', (_case, args, expected) => {
    expect(cellColour(...args)).toBe(expected);
  });
});

describe('missing records', () => {
  it('count as zeros for a skill and for a zone', () => {
    expect(skillRecordOf(undefined, 'dig')).toBe(EMPTY_SKILL_RECORD);
    expect(skillRecordOf({ attack: RECORD }, 'dig')).toBe(EMPTY_SKILL_RECORD);
    expect(skillRecordOf({ attack: RECORD }, 'attack')).toBe(RECORD);
    expect(zoneRecordOf(RECORD, 3)).toBe(EMPTY_SKILL_RECORD);
    expect(zoneRecordOf({ ...RECORD, zones: { '3': RECORD } }, 3)).toBe(RECORD);
  });

  it('print a negative zero as zero', () => {
    expect(formatRateCell(-0.04)).toBe('0.0%');
  });
});
