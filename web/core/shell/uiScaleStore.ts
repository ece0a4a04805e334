import { create } from 'zustand';
import { isMobilePlatform } from '../host/platform';

export const UI_SCALE_MIN = 80;
export const UI_SCALE_MAX = 130;
export const UI_SCALE_STEP = 10;
export const UI_SCALE_DEFAULT = 100;

/** Whole steps only, inside the allowed range: 134 → 130, 76 → 80, 104 → 100. */
export function normalizeUiScale(value: number): number {
  if (!Number.isFinite(value)) return UI_SCALE_DEFAULT;
  const stepped = Math.round(value / UI_SCALE_STEP) * UI_SCALE_STEP;
  return Math.min(UI_SCALE_MAX, Math.max(UI_SCALE_MIN, stepped));
}

/**
 * Zooms the whole page. Phone web views ignore `zoom`, so there the body is
 * scaled and enlarged by the inverse to keep filling the screen. Layouts read
 * `--ui-scale` to keep fixed insets (the title bar's room for the window
 * buttons) at their real size.
 */
export function applyUiScale(scale: number, doc: Document = document): void {
  const factor = scale / 100;
  const root = doc.documentElement;
  const body = doc.body;
  if (isMobilePlatform()) {
    root.style.removeProperty('zoom');
    body.style.transformOrigin = '0 0';
    body.style.transform = factor === 1 ? '' : `scale(${factor})`;
    body.style.width = `${100 / factor}%`;
    body.style.height = `${100 / factor}%`;
  } else {
    root.style.setProperty('zoom', String(factor));
    body.style.transform = '';
    body.style.transformOrigin = '';
    body.style.width = '';
    body.style.height = '';
  }
  root.style.setProperty('--ui-scale', String(factor));
  doc.getElementById('root')?.style.setProperty('--ui-scale', String(factor));
}

interface UiScaleState {
  uiScale: number;
  setUiScale(value: number): void;
  /** Moves by whole steps: +1 is one step up. */
  stepUiScale(steps: number): void;
  resetUiScale(): void;
}

// Kept in memory for now; the appearance settings take over storing it.
export const useUiScale = create<UiScaleState>()((set, get) => ({
  uiScale: UI_SCALE_DEFAULT,
  setUiScale: (value) => set({ uiScale: normalizeUiScale(value) }),
  stepUiScale: (steps) => set({ uiScale: normalizeUiScale(get().uiScale + steps * UI_SCALE_STEP) }),
  resetUiScale: () => set({ uiScale: UI_SCALE_DEFAULT }),
}));

/** Applies the current scale and every later change; returns the unsubscribe. */
export function followUiScale(): () => void {
  applyUiScale(useUiScale.getState().uiScale);
  return useUiScale.subscribe((state, previous) => {
    if (state.uiScale !== previous.uiScale) applyUiScale(state.uiScale);
  });
}
