import clsx from 'clsx';
import { GripHorizontal, X } from 'lucide-react';
import { useRef, type KeyboardEvent, type PointerEvent, type ReactNode } from 'react';
import { moveOverlay, resizeOverlay, type OverlayEdge, type OverlayGeometry } from '../overlayGeometry';
import '../../../core/ui/iconButton.css';
import './FloatingPanel.css';

const EDGES: readonly OverlayEdge[] = ['top', 'right', 'bottom', 'left', 'top-right', 'top-left', 'bottom-right', 'bottom-left'];
/** Percent per arrow press; with Shift, the bigger step. */
const KEY_STEP = 2;
const KEY_STEP_LARGE = 8;

const ARROWS: Record<string, [number, number]> = {
  ArrowLeft: [-1, 0],
  ArrowRight: [1, 0],
  ArrowUp: [0, -1],
  ArrowDown: [0, 1],
};

/** The arrow key's move in percent, or null for any other key. */
function arrowStep(event: KeyboardEvent): [number, number] | null {
  const direction = ARROWS[event.key];
  if (!direction) return null;
  const step = event.shiftKey ? KEY_STEP_LARGE : KEY_STEP;
  return [direction[0] * step, direction[1] * step];
}

type Change = (start: OverlayGeometry, dxPercent: number, dyPercent: number) => OverlayGeometry;

/**
 * Pointer and arrow-key handlers for one part of the panel: the pointer's
 * travel since it went down, in percent of the window, is applied to the
 * geometry it had then, so rounding never drifts.
 */
function useDrag(geometry: OverlayGeometry, change: Change, onChange: (next: OverlayGeometry) => void) {
  const start = useRef<{ x: number; y: number; geometry: OverlayGeometry } | null>(null);
  return {
    onPointerDown(event: PointerEvent<HTMLElement>) {
      if (event.pointerType !== 'touch' && event.button !== 0) return;
      event.preventDefault();
      event.currentTarget.setPointerCapture?.(event.pointerId);
      start.current = { x: event.clientX, y: event.clientY, geometry };
    },
    onPointerMove(event: PointerEvent<HTMLElement>) {
      const from = start.current;
      if (!from) return;
      const dx = ((event.clientX - from.x) / window.innerWidth) * 100;
      const dy = ((event.clientY - from.y) / window.innerHeight) * 100;
      onChange(change(from.geometry, dx, dy));
    },
    onPointerUp() {
      start.current = null;
    },
    onPointerCancel() {
      start.current = null;
    },
    onKeyDown(event: KeyboardEvent<HTMLElement>) {
      const step = arrowStep(event);
      if (!step) return;
      event.preventDefault();
      onChange(change(geometry, step[0], step[1]));
    },
  };
}

function Handle({ edge, geometry, onChange }: { edge: OverlayEdge; geometry: OverlayGeometry; onChange(next: OverlayGeometry): void }) {
  const drag = useDrag(geometry, (start, dx, dy) => resizeOverlay(start, edge, dx, dy), onChange);
  return (
    <div
      role="button"
      tabIndex={0}
      data-own-keys=""
      aria-label={`Resize panel overlay from ${edge.replace('-', ' ')}`}
      className={clsx('pl-float__handle', `pl-float__handle--${edge}`)}
      {...drag}
    />
  );
}

export interface FloatingPanelProps {
  geometry: OverlayGeometry;
  /** 30–100. */
  opacityPercent: number;
  onGeometryChange(next: OverlayGeometry): void;
  onClose(): void;
  children: ReactNode;
}

/** The data panel floating over the full-screen video, moved by its grip and sized from any edge. */
export function FloatingPanel({ geometry, opacityPercent, onGeometryChange, onClose, children }: FloatingPanelProps) {
  const grip = useDrag(geometry, moveOverlay, onGeometryChange);
  return (
    <div
      className="pl-float"
      data-testid="floating-data-panel"
      style={{
        left: `${geometry.x}%`,
        top: `${geometry.y}%`,
        width: `${geometry.width}%`,
        height: `${geometry.height}%`,
        opacity: opacityPercent / 100,
      }}
    >
      <div className="pl-float__bar">
        <div role="button" tabIndex={0} data-own-keys="" aria-label="Move panel overlay" className="pl-float__grip" {...grip}>
          <GripHorizontal size={16} aria-hidden="true" />
        </div>
        <button type="button" className="ui-icon-button pl-float__close" aria-label="Hide panel overlay" title="Hide panel overlay" onClick={onClose}>
          <X size={15} aria-hidden="true" />
        </button>
      </div>
      <div className="pl-float__body">{children}</div>
      {EDGES.map((edge) => (
        <Handle key={edge} edge={edge} geometry={geometry} onChange={onGeometryChange} />
      ))}
    </div>
  );
}
