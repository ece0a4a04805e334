import { describe, expect, it } from 'vitest';
import type { DecoratedAction, SequenceEntry } from '../scout/types';
import { actionRowStats, type SequenceMaps } from './actionRowStats';
import { actionSyncState } from './actionSync';
import { rally } from './fixtures/scoutFixture';
import { computeRunningStats } from './runningStats';

const entry = (actionId: string, fields: Partial<SequenceEntry['cumulative']>, rest: Partial<SequenceEntry> = {}): SequenceEntry => ({
  action_id: actionId,
  cumulative: { total: 0, efficiency: 0, ace_pct: 0, positive_pct: 0, kill_pct: 0, ...fields },
  last_results: ['#', '?'],
  trend_arrow: '',
  ...rest,
});

// Serve, good reception, set at index 2, kill: every kind has a UI snapshot.
type Four = [DecoratedAction, DecoratedAction, DecoratedAction, DecoratedAction];
const [serve, reception, set, attack] = rally('p1', ['*01S/', 'a06R+', 'a10E+', 'a03A#']) as Four;
const ui = computeRunningStats([[serve, reception, set, attack]], 'set');

describe('which running statistics an action row shows', () => {
  it.each<[string, DecoratedAction, SequenceMaps, string, string[]]>([
    ['an attack from the server', attack, { attack: new Map([[attack.id, entry(attack.id, { total: 3, efficiency: 0.5 }, { trend_arrow: 'down' })]]) }, 'server', ['T', 'E']],
    ['an attack from the UI', attack, {}, 'ui', ['T', 'E']],
    ['a serve from the server', serve, { serve: new Map([[serve.id, entry(serve.id, { total: 2, ace_pct: 0.5 })]]) }, 'server', ['T', 'E', 'A']],
    ['a serve from the UI', serve, {}, 'ui', ['T', 'E', 'A']],
    ['a reception from the server', reception, { reception: new Map([[reception.id, entry(reception.id, { total: 1 })]]) }, 'server', ['T', 'E', 'P']],
    ['a reception from the UI', reception, {}, 'ui', ['T', 'E', 'P']],
    ['a set from the server', set, { setter: new Map([[set.id, entry(set.id, { total: 2, kill_pct: 0.5 })]]) }, 'server', ['RA', 'K']],
    ['a set whose server entry has no total falls back to the UI', set, { setter: new Map([[set.id, entry(set.id, { total: 0 })]]) }, 'ui', ['T', 'K']],
  ])('%s', (_case, action, sequences, source, codes) => {
    const stats = actionRowStats(action, sequences, ui)!;
    expect(stats.source).toBe(source);
    expect(stats.values.map((value) => value.code)).toEqual(codes);
  });

  it('shows nothing for other skills or a setter without fed attacks', () => {
    const [, , lonelySet] = rally('p2', ['*01S+', 'a06R+', 'a10E+']);
    const alone = computeRunningStats([[lonelySet!]], 'set');
    expect(actionRowStats(lonelySet!, {}, alone)).toBeNull();
    const [, , , dig] = rally('p3', ['*01S+', 'a06R+', 'a03A+', '*05D+']);
    expect(actionRowStats(dig!, {}, ui)).toBeNull();
    expect(actionRowStats(attack, {}, null)).toBeNull();
  });

  it('reads the server entry with its values, trend and bare symbols', () => {
    const stats = actionRowStats(serve, { serve: new Map([[serve.id, entry(serve.id, { total: 4, efficiency: 0.25, ace_pct: 0.5 }, { trend_arrow: 'up' })]]) }, ui)!;
    expect(stats.values).toEqual([
      { code: 'T', value: 4, kind: 'count' },
      { code: 'E', value: 0.25, kind: 'rate', metric: 'serve.eff' },
      { code: 'A', value: 0.5, kind: 'rate', metric: 'serve.ace_pct' },
    ]);
    expect(stats.trend).toBe('up');
    expect(stats.dots).toEqual([
      { symbol: '#', tone: 'brand', title: '#' },
      { symbol: '?', tone: 'faint', title: '?' },
    ]);
  });

  it.each<[string, DecoratedAction, object]>([
    ['a forced overpass serve', serve, { symbol: '/', tone: 'brand-light', title: 'Forced overpass (positive)' }],
    ['a positive pass', reception, { symbol: '+', tone: 'brand-light', title: 'Positive pass' }],
    ['a kill', attack, { symbol: '#', tone: 'brand', title: 'Kill' }],
    ['a kill fed by the setter', set, { symbol: '#', tone: 'brand', title: 'Kill' }],
  ])('titles and tones the UI dot of %s', (_case, action, dot) => {
    expect(actionRowStats(action, {}, ui)!.dots).toEqual([dot]);
  });

  it.each<[string, string[], string, string]>([
    ['attack', ['*01S+', 'a06R+', 'a03A/'], '/', 'red-light'],
    ['reception', ['*01S+', 'a06R/'], '/', 'red'],
    ['serve', ['*01S='], '=', 'red'],
    ['attack', ['*01S+', 'a06R+', 'a03A!'], '!', 'muted'],
  ])('tones a %s "%s"', (_kind, codes, symbol, tone) => {
    const actions = rally('p4', codes);
    const last = actions.at(-1)!;
    expect(actionRowStats(last, {}, computeRunningStats([actions], 'set'))!.dots.at(-1)).toMatchObject({ symbol, tone });
  });
});

describe('the sync state of an action', () => {
  const action = { id: 'a1', local_timestamp: '19.30.04' };
  it.each<[string, Record<string, number>, string[], string]>([
    ['its own override', { a1: 12 }, [], 'override'],
    ['a manual anchor before it', {}, ['19.29.58'], 'anchored'],
    ['a manual anchor at it', {}, ['19.30.04'], 'anchored'],
    ['only anchors after it', {}, ['19.31.00'], 'default'],
    ['nothing', { other: 3 }, [], 'default'],
  ])('%s', (_case, overrides, anchors, state) => {
    const points = anchors.map((localTimestamp) => ({ localTimestamp, videoOffsetSeconds: 1 }));
    expect(actionSyncState(action, overrides, points)).toBe(state);
  });
});
