import { RotateCcw } from 'lucide-react';
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '../ui/DropdownMenu';
import { NumberStepper } from '../ui/NumberStepper';
import { Tooltip } from '../ui/Tooltip';
import { UI_SCALE_DEFAULT, UI_SCALE_MAX, UI_SCALE_MIN, UI_SCALE_STEP, useUiScale } from './uiScaleStore';
import './UiScaleMenu.css';

/** The status bar's zoom control: the current size, and a small menu to change it. */
export function UiScaleMenu() {
  const uiScale = useUiScale((state) => state.uiScale);
  const setUiScale = useUiScale((state) => state.setUiScale);
  return (
    <DropdownMenu>
      <Tooltip content="App size — click to adjust" side="top">
        <DropdownMenuTrigger className="shell-statusbar__button" aria-label={`App size ${uiScale}%`}>
          {uiScale}%
        </DropdownMenuTrigger>
      </Tooltip>
      <DropdownMenuContent align="end" className="shell-scale-menu">
        <DropdownMenuLabel>App size</DropdownMenuLabel>
        <div className="shell-scale-menu__stepper">
          <NumberStepper
            value={uiScale}
            onChange={setUiScale}
            min={UI_SCALE_MIN}
            max={UI_SCALE_MAX}
            step={UI_SCALE_STEP}
            suffix="%"
            label="App size"
          />
        </div>
        <DropdownMenuSeparator />
        <DropdownMenuItem
          icon={<RotateCcw size={14} />}
          disabled={uiScale === UI_SCALE_DEFAULT}
          onSelect={() => setUiScale(UI_SCALE_DEFAULT)}
        >
          Reset to {UI_SCALE_DEFAULT}%
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
