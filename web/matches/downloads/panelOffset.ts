export interface PanelOffset {
  x: number;
  y: number;
}

export interface PanelBox {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(high, value));

/**
 * Keeps a dragged panel fully inside the window. `home` is where the panel
 * sits without an offset; a panel bigger than the window keeps its top left
 * corner in view.
 */
export function clampPanelOffset(offset: PanelOffset, home: PanelBox, viewport: { width: number; height: number }): PanelOffset {
  return {
    // "0 -" rather than a minus sign: a panel at the very edge gets 0, not -0.
    x: clamp(offset.x, 0 - home.left, viewport.width - home.right),
    y: clamp(offset.y, 0 - home.top, viewport.height - home.bottom),
  };
}

/** Where the panel sits without its offset, from where it sits now. */
export function homeBox(current: PanelBox, offset: PanelOffset): PanelBox {
  return { left: current.left - offset.x, top: current.top - offset.y, right: current.right - offset.x, bottom: current.bottom - offset.y };
}
