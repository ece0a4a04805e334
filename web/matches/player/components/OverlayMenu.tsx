import { PanelRight } from 'lucide-react';
import { useId, type KeyboardEvent } from 'react';
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuTrigger } from '../../../core/ui/DropdownMenu';
import { OVERLAY_LIMITS } from '../overlayGeometry';
import { keepOpen } from './keepOpen';
import '../../../core/ui/iconButton.css';
import './OverlayMenu.css';

// The menu moves between its items with these; on a slider they move the value.
const SLIDER_KEYS = new Set(['ArrowUp', 'ArrowDown', 'Home', 'End']);

interface SliderProps {
  label: string;
  value: number;
  range: readonly [number, number];
  onChange(value: number): void;
}

function Slider({ label, value, range, onChange }: SliderProps) {
  const id = useId();
  return (
    <div className="pl-overlay-menu__slider">
      <label htmlFor={id}>
        <span>{label}</span>
        <span className="pl-overlay-menu__value" aria-hidden="true">
          {Math.round(value)}%
        </span>
      </label>
      <input
        id={id}
        type="range"
        min={range[0]}
        max={range[1]}
        step={1}
        value={value}
        onChange={(event) => onChange(Number(event.target.value))}
        onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
          if (SLIDER_KEYS.has(event.key)) event.stopPropagation();
        }}
      />
    </div>
  );
}

export interface OverlayMenuProps {
  /** Only in full screen on a wide window is there a panel to float. */
  usable: boolean;
  enabled: boolean;
  width: number;
  height: number;
  opacity: number;
  onEnabledChange(on: boolean): void;
  onWidthChange(width: number): void;
  onHeightChange(height: number): void;
  onOpacityChange(opacity: number): void;
}

export function OverlayMenu(props: OverlayMenuProps) {
  return (
    <DropdownMenu>
      <DropdownMenuTrigger
        className="ui-icon-button pl-controls__button"
        aria-label="Panel overlay settings"
        title="Panel overlay settings"
        disabled={!props.usable}
      >
        <PanelRight size={16} aria-hidden="true" />
      </DropdownMenuTrigger>
      {/* Placed afresh when the sliders come or go, so it stays inside the window. */}
      <DropdownMenuContent key={props.enabled ? 'with-sliders' : 'toggle-only'} align="end" className="pl-overlay-menu">
        <DropdownMenuCheckboxItem checked={props.enabled} onCheckedChange={props.onEnabledChange} onSelect={keepOpen}>
          Panel overlay
        </DropdownMenuCheckboxItem>
        {props.enabled && (
          <>
            <Slider label="Width" value={props.width} range={OVERLAY_LIMITS.width} onChange={props.onWidthChange} />
            <Slider label="Height" value={props.height} range={OVERLAY_LIMITS.height} onChange={props.onHeightChange} />
            <Slider label="Opacity" value={props.opacity} range={OVERLAY_LIMITS.opacity} onChange={props.onOpacityChange} />
          </>
        )}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
