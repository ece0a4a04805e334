import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { judge } from './judge';
import {
  migrateThresholdPrefs,
  readOverride,
  REVISION_DELAY_MS,
  THRESHOLD_PREFS_STORAGE_KEY,
  useThresholdPrefs,
} from './thresholdStore';

function stored(): unknown {
  return JSON.parse(window.localStorage.getItem(THRESHOLD_PREFS_STORAGE_KEY) ?? 'null');
}

const store = () => useThresholdPrefs.getState();
const revision = () => store().revision;

beforeEach(() => {
  vi.useFakeTimers();
  useThresholdPrefs.setState({ overrides: {}, revision: 0 });
  window.localStorage.clear();
});

afterEach(() => {
  vi.runOnlyPendingTimers();
  vi.useRealTimers();
});

describe('threshold overrides', () => {
  it('are saved under their key with version 1, and cleared one by one or all at once', () => {
    store().setOverride('attack.kill_pct', 0.5, 0.4);
    store().setOverride('team.sideout', 70, 55);
    expect(stored()).toEqual({
      state: { overrides: { 'attack.kill_pct': { good: 0.5, fair: 0.4 }, 'team.sideout': { good: 70, fair: 55 } } },
      version: 1,
    });
    expect(readOverride('team.sideout')).toEqual({ good: 70, fair: 55 });
    store().clearOverride('team.sideout');
    expect(readOverride('team.sideout')).toBeUndefined();
    store().clearAll();
    expect(stored()).toEqual({ state: { overrides: {} }, version: 1 });
  });

  it('survive a restart: a fresh load from local storage judges with them', async () => {
    store().setOverride('attack.kill_pct', 0.5, 0.4);
    const saved = window.localStorage.getItem(THRESHOLD_PREFS_STORAGE_KEY);
    useThresholdPrefs.setState({ overrides: {}, revision: 0 });
    window.localStorage.setItem(THRESHOLD_PREFS_STORAGE_KEY, saved!);
    await useThresholdPrefs.persist.rehydrate();
    expect(readOverride('attack.kill_pct')).toEqual({ good: 0.5, fair: 0.4 });
    expect(judge('attack.kill_pct', 0.45)).toBe('fair');
  });

  it('ignore cut-offs that are not numbers', () => {
    store().setOverride('attack.eff', Number.NaN, 0.2);
    expect(store().overrides).toEqual({});
  });
});

describe('the revision', () => {
  it('moves once, 150 ms after the last of three rapid edits', () => {
    store().setOverride('attack.eff', 0.45, 0.3);
    vi.advanceTimersByTime(100);
    store().setOverride('attack.eff', 0.46, 0.3);
    vi.advanceTimersByTime(100);
    store().setOverride('attack.eff', 0.47, 0.3);
    vi.advanceTimersByTime(REVISION_DELAY_MS - 1);
    expect(revision()).toBe(0);
    vi.advanceTimersByTime(1);
    expect(revision()).toBe(1);
    vi.advanceTimersByTime(1000);
    expect(revision()).toBe(1);
  });

  const attackOverride = { 'attack.eff': { good: 0.45, fair: 0.3 } };

  it.each([
    ['clearing an override that does not exist', attackOverride, () => store().clearOverride('serve.spi')],
    ['clearing all without overrides', {}, () => store().clearAll()],
    ['setting the cut-offs already stored', attackOverride, () => store().setOverride('attack.eff', 0.45, 0.3)],
  ])('stays put after %s', (_case, overrides, change) => {
    useThresholdPrefs.setState({ overrides });
    change();
    vi.advanceTimersByTime(REVISION_DELAY_MS * 2);
    expect(revision()).toBe(0);
  });

  it.each([
    ['a clear', () => store().clearOverride('attack.eff')],
    ['a clear of all', () => store().clearAll()],
  ])('moves after %s that removes something', (_case, change) => {
    useThresholdPrefs.setState({ overrides: attackOverride });
    change();
    vi.advanceTimersByTime(REVISION_DELAY_MS);
    expect(revision()).toBe(1);
  });
});

describe('loading stored overrides', () => {
  it.each([
    ['the saved map', { overrides: { 'attack.eff': { good: 0.5, fair: 0.4 } } }, { 'attack.eff': { good: 0.5, fair: 0.4 } }],
    ['unknown metrics dropped', { overrides: { 'attack.zzz': { good: 1, fair: 0 }, 'team.ra': { good: 60, fair: 50 } } }, { 'team.ra': { good: 60, fair: 50 } }],
    ['cut-offs that are not numbers dropped', { overrides: { 'team.ra': { good: '60', fair: 50 }, 'serve.spi': { good: 50 } } }, {}],
    ['a missing map', {}, {}],
    ['something that is not an object', 'oops', {}],
  ])('%s', (_case, persisted, overrides) => {
    expect(migrateThresholdPrefs(persisted)).toEqual({ overrides });
  });

  it('starts empty from stored text that is not JSON', async () => {
    window.localStorage.setItem(THRESHOLD_PREFS_STORAGE_KEY, '{not json');
    await useThresholdPrefs.persist.rehydrate();
    expect(store().overrides).toEqual({});
  });
});
