import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';
import { isMetricId, type MetricId } from './metricCatalogue';

export const THRESHOLD_PREFS_STORAGE_KEY = 'rallyscope-threshold-prefs';
export const THRESHOLD_PREFS_VERSION = 1;
/** A burst of edits re-colours the views once, this long after its last edit. */
export const REVISION_DELAY_MS = 150;

/** Good and fair cut-offs in the metric's own scale. */
export interface Cutoffs {
  good: number;
  fair: number;
}

export type ThresholdOverrides = Partial<Record<MetricId, Cutoffs>>;

/** The overrides with one metric's cut-offs replaced; the same object when they are already so. */
export function withOverride(overrides: ThresholdOverrides, id: MetricId, cutoffs: Cutoffs): ThresholdOverrides {
  const current = overrides[id];
  if (current && current.good === cutoffs.good && current.fair === cutoffs.fair) return overrides;
  return { ...overrides, [id]: { good: cutoffs.good, fair: cutoffs.fair } };
}

/** The overrides without one metric; the same object when it had none. */
export function withoutOverride(overrides: ThresholdOverrides, id: MetricId): ThresholdOverrides {
  if (!(id in overrides)) return overrides;
  const { [id]: _dropped, ...rest } = overrides;
  return rest;
}

function isCutoffs(value: unknown): value is Cutoffs {
  if (typeof value !== 'object' || value === null) return false;
  const { good, fair } = value as Partial<Record<keyof Cutoffs, unknown>>;
  return typeof good === 'number' && Number.isFinite(good) && typeof fair === 'number' && Number.isFinite(fair);
}

/** Keeps the stored overrides of known metrics with numeric cut-offs; anything else is dropped. */
export function migrateThresholdPrefs(persisted: unknown): { overrides: ThresholdOverrides } {
  const saved = typeof persisted === 'object' && persisted !== null ? (persisted as { overrides?: unknown }).overrides : undefined;
  const overrides: ThresholdOverrides = {};
  if (typeof saved === 'object' && saved !== null) {
    for (const [id, cutoffs] of Object.entries(saved)) {
      if (isMetricId(id) && isCutoffs(cutoffs)) overrides[id] = { good: cutoffs.good, fair: cutoffs.fair };
    }
  }
  return { overrides };
}

interface ThresholdPrefsState {
  overrides: ThresholdOverrides;
  /** Counts settled bursts of edits; kept in memory only. */
  revision: number;
  setOverride(id: MetricId, good: number, fair: number): void;
  clearOverride(id: MetricId): void;
  clearAll(): void;
}

let revisionTimer: ReturnType<typeof setTimeout> | undefined;

function scheduleRevision(): void {
  clearTimeout(revisionTimer);
  revisionTimer = setTimeout(() => {
    revisionTimer = undefined;
    useThresholdPrefs.setState((state) => ({ revision: state.revision + 1 }));
  }, REVISION_DELAY_MS);
}

export const useThresholdPrefs = create<ThresholdPrefsState>()(
  persist(
    (set, get) => {
      const replace = (next: ThresholdOverrides) => {
        if (next === get().overrides) return;
        set({ overrides: next });
        scheduleRevision();
      };
      return {
        overrides: {},
        revision: 0,
        setOverride: (id, good, fair) => {
          if (isCutoffs({ good, fair })) replace(withOverride(get().overrides, id, { good, fair }));
        },
        clearOverride: (id) => replace(withoutOverride(get().overrides, id)),
        clearAll: () => replace(Object.keys(get().overrides).length === 0 ? get().overrides : {}),
      };
    },
    {
      name: THRESHOLD_PREFS_STORAGE_KEY,
      version: THRESHOLD_PREFS_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: (state) => ({ overrides: state.overrides }),
      migrate: migrateThresholdPrefs,
      merge: (persisted, current) => ({ ...current, ...migrateThresholdPrefs(persisted) }),
    },
  ),
);

/** One metric's override, if the user set one. */
export function readOverride(id: MetricId): Cutoffs | undefined {
  return useThresholdPrefs.getState().overrides[id];
}

/**
 * For views that colour values: re-renders them once a burst of threshold
 * edits has settled, so they judge again with the new cut-offs.
 */
export function useThresholdRevision(): number {
  return useThresholdPrefs((state) => state.revision);
}
