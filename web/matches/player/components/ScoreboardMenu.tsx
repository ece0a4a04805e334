import { Trophy } from 'lucide-react';
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '../../../core/ui/DropdownMenu';
import type { ScoreboardPosition } from '../analysisStore';
import { keepOpen } from './keepOpen';
import '../../../core/ui/iconButton.css';

const POSITIONS: { value: ScoreboardPosition; label: string }[] = [
  { value: 'left', label: 'Left' },
  { value: 'center', label: 'Center' },
  { value: 'right', label: 'Right' },
];

export interface ScoreboardMenuProps {
  visible: boolean;
  detailed: boolean;
  position: ScoreboardPosition;
  onVisibleChange(on: boolean): void;
  onDetailedChange(on: boolean): void;
  onPositionChange(position: ScoreboardPosition): void;
}

export function ScoreboardMenu(props: ScoreboardMenuProps) {
  return (
    <DropdownMenu>
      <DropdownMenuTrigger className="ui-icon-button pl-controls__button" aria-label="Scoreboard settings" title="Scoreboard settings">
        <Trophy size={16} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        <DropdownMenuCheckboxItem checked={props.visible} onCheckedChange={props.onVisibleChange} onSelect={keepOpen}>
          Show scoreboard
        </DropdownMenuCheckboxItem>
        <DropdownMenuCheckboxItem checked={props.detailed} onCheckedChange={props.onDetailedChange} onSelect={keepOpen}>
          Show set history
        </DropdownMenuCheckboxItem>
        <DropdownMenuSeparator />
        <DropdownMenuLabel>Position</DropdownMenuLabel>
        {POSITIONS.map(({ value, label }) => (
          <DropdownMenuCheckboxItem
            key={value}
            role="menuitemradio"
            checked={props.position === value}
            onCheckedChange={() => props.onPositionChange(value)}
            onSelect={keepOpen}
          >
            {label}
          </DropdownMenuCheckboxItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
