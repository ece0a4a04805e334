/** Where the floating data panel sits over the full-screen player, in percent of the window. */
export interface OverlayGeometry {
  x: number;
  y: number;
  width: number;
  height: number;
}

export const OVERLAY_LIMITS = {
  width: [20, 30],
  height: [24, 92],
  opacity: [30, 100],
} as const satisfies Record<string, readonly [number, number]>;

export const OVERLAY_DEFAULTS = { x: 70, y: 4, width: 24, height: 82, opacity: 92 } as const;

/** A value that is not a finite number takes the fallback; the result lies within min…max. */
export function clampSetting(value: unknown, fallback: number, min: number, max: number): number {
  const number = typeof value === 'number' && Number.isFinite(value) ? value : fallback;
  return Math.min(max, Math.max(min, number));
}

/** Size within its limits first, then the corner so that the whole panel stays inside the window. */
export function normaliseOverlayGeometry(g: OverlayGeometry): OverlayGeometry {
  const width = clampSetting(g.width, OVERLAY_DEFAULTS.width, ...OVERLAY_LIMITS.width);
  const height = clampSetting(g.height, OVERLAY_DEFAULTS.height, ...OVERLAY_LIMITS.height);
  return {
    x: clampSetting(g.x, OVERLAY_DEFAULTS.x, 0, 100 - width),
    y: clampSetting(g.y, OVERLAY_DEFAULTS.y, 0, 100 - height),
    width,
    height,
  };
}

/** Dragging the grip: moves by the pointer's travel (percent), then normalises. */
export function moveOverlay(g: OverlayGeometry, dxPercent: number, dyPercent: number): OverlayGeometry {
  const from = normaliseOverlayGeometry(g);
  return normaliseOverlayGeometry({ ...from, x: from.x + finite(dxPercent), y: from.y + finite(dyPercent) });
}

export type OverlayEdge = 'top' | 'right' | 'bottom' | 'left' | 'top-right' | 'top-left' | 'bottom-right' | 'bottom-left';

interface Span {
  start: number;
  size: number;
}

function finite(value: number): number {
  return Number.isFinite(value) ? value : 0;
}

/**
 * One axis of a resize. The dragged edge follows the pointer; when the size
 * would leave its limits or the panel the window, that same edge is pushed
 * back, so the opposite edge never moves.
 */
function resizeSpan(span: Span, delta: number, movesStart: boolean, [min, max]: readonly [number, number]): Span {
  const end = span.start + span.size;
  if (movesStart) {
    const start = Math.min(end - min, Math.max(end - max, 0, span.start + delta));
    return { start, size: end - start };
  }
  const newEnd = Math.max(span.start + min, Math.min(span.start + max, 100, end + delta));
  return { start: span.start, size: newEnd - span.start };
}

/** Dragging a handle: the named edges follow the pointer, limits push the same edge back. */
export function resizeOverlay(g: OverlayGeometry, edge: OverlayEdge, dxPercent: number, dyPercent: number): OverlayGeometry {
  const from = normaliseOverlayGeometry(g);
  let horizontal: Span = { start: from.x, size: from.width };
  let vertical: Span = { start: from.y, size: from.height };
  const names = edge.split('-');
  if (names.includes('left')) horizontal = resizeSpan(horizontal, finite(dxPercent), true, OVERLAY_LIMITS.width);
  if (names.includes('right')) horizontal = resizeSpan(horizontal, finite(dxPercent), false, OVERLAY_LIMITS.width);
  if (names.includes('top')) vertical = resizeSpan(vertical, finite(dyPercent), true, OVERLAY_LIMITS.height);
  if (names.includes('bottom')) vertical = resizeSpan(vertical, finite(dyPercent), false, OVERLAY_LIMITS.height);
  return normaliseOverlayGeometry({ x: horizontal.start, y: vertical.start, width: horizontal.size, height: vertical.size });
}

/**
 * A new width from the slider. A panel in the right half grows and shrinks
 * to the left, so it stays against the edge it was placed at.
 */
export function withOverlayWidth(g: OverlayGeometry, width: unknown): OverlayGeometry {
  const from = normaliseOverlayGeometry(g);
  const next = clampSetting(width, OVERLAY_DEFAULTS.width, ...OVERLAY_LIMITS.width);
  const keepsRightEdge = from.x + from.width / 2 > 50;
  const x = keepsRightEdge ? from.x + from.width - next : from.x;
  return normaliseOverlayGeometry({ ...from, x, width: next });
}

/** A new height from the slider; the top moves up only as far as the window needs. */
export function withOverlayHeight(g: OverlayGeometry, height: unknown): OverlayGeometry {
  const from = normaliseOverlayGeometry(g);
  return normaliseOverlayGeometry({ ...from, height: clampSetting(height, OVERLAY_DEFAULTS.height, ...OVERLAY_LIMITS.height) });
}

/** Geometry fields given as non-finite numbers keep their current values. */
export function withOverlayGeometry(g: OverlayGeometry, partial: Partial<OverlayGeometry>): OverlayGeometry {
  const keep = (value: number | undefined, current: number) =>
    typeof value === 'number' && Number.isFinite(value) ? value : current;
  return normaliseOverlayGeometry({
    x: keep(partial.x, g.x),
    y: keep(partial.y, g.y),
    width: keep(partial.width, g.width),
    height: keep(partial.height, g.height),
  });
}
