import { useRef, type KeyboardEvent, type PointerEvent, type RefObject } from 'react';
import { pageRectOf, pageViewport, pageZoom } from '../../../core/ui/pageUnits';
import { clampPanelOffset, homeBox, type PanelBox, type PanelOffset } from '../panelOffset';

/** Page units per arrow press on the grip; with Shift, the bigger step. */
const KEY_STEP = 16;
const KEY_STEP_LARGE = 64;

const ARROWS: Record<string, [number, number]> = {
  ArrowLeft: [-1, 0],
  ArrowRight: [1, 0],
  ArrowUp: [0, -1],
  ArrowDown: [0, 1],
};

interface DragStart {
  x: number;
  y: number;
  offset: PanelOffset;
  home: PanelBox;
}

/**
 * Pointer and arrow-key handlers for the panel's grip. The pointer's travel
 * since it went down is applied to the offset it had then, in unzoomed page
 * units, and clamped so the whole panel stays inside the window.
 */
export function usePanelDrag(panel: RefObject<HTMLElement | null>, offset: PanelOffset, setOffset: (next: PanelOffset) => void) {
  const start = useRef<DragStart | null>(null);
  return {
    onPointerDown(event: PointerEvent<HTMLElement>) {
      if ((event.pointerType !== 'touch' && event.button !== 0) || !panel.current) return;
      event.preventDefault();
      event.currentTarget.setPointerCapture?.(event.pointerId);
      start.current = { x: event.clientX, y: event.clientY, offset, home: homeBox(pageRectOf(panel.current), offset) };
    },
    onPointerMove(event: PointerEvent<HTMLElement>) {
      const from = start.current;
      if (!from) return;
      // Pointer positions are window pixels; the panel lives in the page's zoomed units.
      const zoom = pageZoom();
      const moved = { x: from.offset.x + (event.clientX - from.x) / zoom, y: from.offset.y + (event.clientY - from.y) / zoom };
      setOffset(clampPanelOffset(moved, from.home, pageViewport()));
    },
    onPointerUp() {
      start.current = null;
    },
    onPointerCancel() {
      start.current = null;
    },
    onKeyDown(event: KeyboardEvent<HTMLElement>) {
      const direction = ARROWS[event.key];
      if (!direction || !panel.current) return;
      event.preventDefault();
      const step = event.shiftKey ? KEY_STEP_LARGE : KEY_STEP;
      const moved = { x: offset.x + direction[0] * step, y: offset.y + direction[1] * step };
      setOffset(clampPanelOffset(moved, homeBox(pageRectOf(panel.current), offset), pageViewport()));
    },
  };
}
