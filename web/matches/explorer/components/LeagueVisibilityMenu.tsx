import { ListFilter } from 'lucide-react';
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuTrigger,
} from '../../../core/ui/DropdownMenu';
import { CountryFlag } from '../../../core/ui/CountryFlag';
import type { ExplorerLeagueGroup } from '../leagueGroups';
import { useTreePrefs } from '../stores/treePrefsStore';
import '../../../core/ui/iconButton.css';
import './LeagueVisibilityMenu.css';

// Ticking boxes one after another is the point of this menu, so choosing keeps it open.
const keepOpen = (event: Event) => event.preventDefault();

/** Which leagues and older editions the tree shows. */
export function LeagueVisibilityMenu({ groups }: { groups: readonly ExplorerLeagueGroup[] }) {
  const excludedLeagueIds = useTreePrefs((state) => state.excludedLeagueIds);
  const excludedEditionIds = useTreePrefs((state) => state.excludedEditionIds);
  const setLeagueExcluded = useTreePrefs((state) => state.setLeagueExcluded);
  const setEditionExcluded = useTreePrefs((state) => state.setEditionExcluded);
  const setExclusions = useTreePrefs((state) => state.setExclusions);
  const nothingHidden = excludedLeagueIds.length === 0 && excludedEditionIds.length === 0;

  return (
    <DropdownMenu>
      <DropdownMenuTrigger className="ui-icon-button explorer-toolbar__leagues" aria-label="Choose which leagues to show" title="Choose which leagues to show">
        <ListFilter size={14} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent className="league-visibility">
        <DropdownMenuCheckboxItem
          checked={nothingHidden}
          onSelect={keepOpen}
          onCheckedChange={() => setExclusions(nothingHidden ? groups.map((group) => group.leagueId) : [], [])}
        >
          Select all
        </DropdownMenuCheckboxItem>
        {groups.map((group) => {
          const hidden = excludedLeagueIds.includes(group.leagueId);
          return (
            <div key={group.leagueId} role="group" aria-label={group.leagueName}>
              <DropdownMenuCheckboxItem
                checked={!hidden}
                onSelect={keepOpen}
                onCheckedChange={(checked) => setLeagueExcluded(group.leagueId, !checked)}
              >
                <span className="league-visibility__league">
                  <CountryFlag code={group.countryCode} size={13} />
                  {group.leagueName}
                </span>
              </DropdownMenuCheckboxItem>
              {group.allEditions.map((edition) => {
                const latest = edition.id === group.latest.id;
                return (
                  <DropdownMenuCheckboxItem
                    key={edition.id}
                    className="league-visibility__edition"
                    checked={latest || !excludedEditionIds.includes(edition.id)}
                    disabled={latest || hidden}
                    onSelect={keepOpen}
                    onCheckedChange={(checked) => setEditionExcluded(edition.id, !checked)}
                    aria-label={`${group.leagueName} ${edition.edition_year}`}
                  >
                    {edition.edition_year}
                  </DropdownMenuCheckboxItem>
                );
              })}
            </div>
          );
        })}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
