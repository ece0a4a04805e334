import { ChevronDown } from 'lucide-react';
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuTrigger } from '../../../core/ui/DropdownMenu';
import { TogglePills } from '../../../core/ui/TogglePills';
import { SCOPE_LABELS, type LeagueScope } from '../../../teams/competitions/leagueGrouping';
import { useExplorerView, type GenderChoice } from '../stores/explorerViewStore';
import './ScopeBar.css';

const SCOPE_OPTIONS = (['club', 'international'] as const).map((value) => ({ value, label: SCOPE_LABELS[value] }));
export const GENDER_CHOICES: Readonly<Record<GenderChoice, string>> = { all: 'All', male: 'Men', female: 'Women' };

/** Club leagues or international competitions, of either or both genders. */
export function ScopeBar() {
  const scope = useExplorerView((state) => state.scope);
  const gender = useExplorerView((state) => state.gender);
  const setScope = useExplorerView((state) => state.setScope);
  const setGender = useExplorerView((state) => state.setGender);
  return (
    <div className="explorer-scope">
      <TogglePills<LeagueScope> value={scope} onValueChange={setScope} options={SCOPE_OPTIONS} label="Competitions" className="explorer-scope__pills" />
      <DropdownMenu>
        <DropdownMenuTrigger className="explorer-trigger explorer-scope__gender" aria-label={`Gender: ${GENDER_CHOICES[gender]}`}>
          {GENDER_CHOICES[gender]}
          <ChevronDown size={12} aria-hidden="true" />
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end">
          {(Object.keys(GENDER_CHOICES) as GenderChoice[]).map((choice) => (
            <DropdownMenuCheckboxItem key={choice} checked={gender === choice} onCheckedChange={() => setGender(choice)}>
              {GENDER_CHOICES[choice]}
            </DropdownMenuCheckboxItem>
          ))}
        </DropdownMenuContent>
      </DropdownMenu>
    </div>
  );
}
