import { Flag } from 'lucide-react';
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuTrigger } from '../../../core/ui/DropdownMenu';
import type { TimelineMarkerGroups } from '../analysisStore';
import { keepOpen } from './keepOpen';
import '../../../core/ui/iconButton.css';

const LAYERS: { key: keyof TimelineMarkerGroups; label: string }[] = [
  { key: 'playlist', label: 'Playlist' },
  { key: 'setStart', label: 'Set starts' },
  { key: 'timeouts', label: 'Timeouts' },
  { key: 'substitutions', label: 'Substitutions' },
];

export interface MarkerLayerMenuProps {
  groups: TimelineMarkerGroups;
  onToggle(key: keyof TimelineMarkerGroups, on: boolean): void;
}

export function MarkerLayerMenu({ groups, onToggle }: MarkerLayerMenuProps) {
  return (
    <DropdownMenu>
      <DropdownMenuTrigger
        className="ui-icon-button pl-controls__button"
        aria-label="Toggle timeline marker layers"
        title="Toggle timeline marker layers"
      >
        <Flag size={16} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        {LAYERS.map(({ key, label }) => (
          <DropdownMenuCheckboxItem key={key} checked={groups[key]} onCheckedChange={(on) => onToggle(key, on)} onSelect={keepOpen}>
            {label}
          </DropdownMenuCheckboxItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
