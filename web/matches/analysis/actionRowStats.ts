import type { MetricId } from '../metrics/metricCatalogue';
import type { DecoratedAction, SequenceEntry } from '../scout/types';
import { snapshotRates, type RunningKind, type RunningSnapshot, type RunningStats, type Trend } from './runningStats';

/** The server's sequence statistics, by kind and action id; a kind not asked for is absent. */
export type SequenceMaps = Partial<Record<RunningKind, ReadonlyMap<string, SequenceEntry>>>;

export type DotTone = 'brand' | 'brand-light' | 'red' | 'red-light' | 'muted' | 'faint';

export interface StatDot {
  symbol: string;
  tone: DotTone;
  title: string;
}

export interface StatValue {
  /** "T", "E", "A", "P", "K" or "RA". */
  code: string;
  /** A count, or a fraction printed as a percent. */
  value: number;
  kind: 'count' | 'rate';
  /** Judges the value's colour; none for counts. */
  metric?: MetricId;
}

export interface ActionRowStats {
  kind: RunningKind;
  source: 'server' | 'ui';
  dots: StatDot[];
  values: StatValue[];
  trend: Trend;
}

const KIND_OF_SKILL: Record<string, RunningKind> = { A: 'attack', S: 'serve', R: 'reception', E: 'setter' };

const TONES: Record<RunningKind, Record<string, DotTone>> = {
  attack: { '#': 'brand', '=': 'red', '/': 'red-light', '+': 'muted', '!': 'muted', '-': 'muted' },
  setter: { '#': 'brand', '=': 'red', '/': 'red-light', '+': 'muted', '!': 'muted', '-': 'muted' },
  serve: { '#': 'brand', '+': 'brand-light', '/': 'brand-light', '!': 'muted', '-': 'muted', '=': 'red' },
  reception: { '#': 'brand', '+': 'brand-light', '!': 'muted', '-': 'muted', '=': 'red', '/': 'red' },
};

const ATTACK_TITLES: Record<string, string> = {
  '#': 'Kill',
  '=': 'Error',
  '/': 'Blocked',
  '+': 'Kept in play',
  '!': 'Poor',
  '-': 'Bad',
};

const TITLES: Record<RunningKind, Record<string, string>> = {
  attack: ATTACK_TITLES,
  setter: ATTACK_TITLES,
  serve: {
    '#': 'Ace',
    '+': 'Positive (pressure)',
    '/': 'Forced overpass (positive)',
    '!': 'Poor serve',
    '-': 'Bad serve',
    '=': 'Service fault',
  },
  reception: {
    '#': 'Perfect pass',
    '+': 'Positive pass',
    '!': 'Poor pass',
    '-': 'Bad pass',
    '=': 'Ace allowed',
    '/': 'Overpass (negative)',
  },
};

const EFFICIENCY_METRICS: Record<Exclude<RunningKind, 'setter'>, MetricId> = {
  attack: 'attack.eff',
  serve: 'serve.eff',
  reception: 'reception.eff',
};

/** Server entries are titled with the bare symbol; the UI's own counts say what the symbol meant. */
function dotsOf(kind: RunningKind, symbols: readonly string[], source: 'server' | 'ui'): StatDot[] {
  return symbols.map((symbol) => ({
    symbol,
    tone: TONES[kind][symbol] ?? 'faint',
    title: source === 'ui' ? (TITLES[kind][symbol] ?? symbol) : symbol,
  }));
}

const count = (code: string, value: number): StatValue => ({ code, value, kind: 'count' });
const rate = (code: string, value: number, metric: MetricId): StatValue => ({ code, value, kind: 'rate', metric });

function fromServer(kind: RunningKind, entry: SequenceEntry): ActionRowStats {
  const c = entry.cumulative;
  let values: StatValue[];
  if (kind === 'setter') values = [count('RA', c.total), rate('K', c.kill_pct, 'set.ra_kill_pct')];
  else {
    values = [count('T', c.total), rate('E', c.efficiency, EFFICIENCY_METRICS[kind])];
    if (kind === 'serve') values.push(rate('A', c.ace_pct, 'serve.ace_pct'));
    if (kind === 'reception') values.push(rate('P', c.positive_pct, 'reception.positive_pct'));
  }
  const trend = entry.trend_arrow === 'up' || entry.trend_arrow === 'down' ? entry.trend_arrow : '';
  return { kind, source: 'server', dots: dotsOf(kind, entry.last_results ?? [], 'server'), values, trend };
}

function fromSnapshot(kind: RunningKind, snapshot: RunningSnapshot): ActionRowStats {
  const rates = snapshotRates(kind, snapshot);
  const values: StatValue[] = [count('T', snapshot.total)];
  if (rates.efficiency !== undefined && kind !== 'setter') values.push(rate('E', rates.efficiency, EFFICIENCY_METRICS[kind]));
  if (rates.ace !== undefined) values.push(rate('A', rates.ace, 'serve.ace_pct'));
  if (rates.positive !== undefined) values.push(rate('P', rates.positive, 'reception.positive_pct'));
  if (rates.kill !== undefined) values.push(rate('K', rates.kill, 'set.ra_kill_pct'));
  return { kind, source: 'ui', dots: dotsOf(kind, snapshot.last, 'ui'), values, trend: '' };
}

/**
 * What an action row shows as its player's running statistics: the server's
 * sequence entry when there is one, else the UI's own snapshot. A set shows
 * its setter's counts only once an attack has counted for that setter.
 */
export function actionRowStats(action: DecoratedAction, sequences: SequenceMaps, ui: RunningStats | null): ActionRowStats | null {
  const kind = KIND_OF_SKILL[action._skill_abbr];
  if (!kind) return null;
  const entry = sequences[kind]?.get(action.id);
  if (entry && (kind !== 'setter' || entry.cumulative.total > 0)) return fromServer(kind, entry);
  const snapshot = ui?.[kind].get(action.id);
  if (snapshot && (kind !== 'setter' || snapshot.total > 0)) return fromSnapshot(kind, snapshot);
  return null;
}
