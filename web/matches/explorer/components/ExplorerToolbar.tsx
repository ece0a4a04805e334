import { ArrowDownWideNarrow, ArrowUpNarrowWide, Filter, Users } from 'lucide-react';
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '../../../core/ui/DropdownMenu';
import type { ExplorerLeagueGroup } from '../leagueGroups';
import { useExplorerView } from '../stores/explorerViewStore';
import { LeagueVisibilityMenu } from './LeagueVisibilityMenu';
import '../../../core/ui/iconButton.css';
import './ExplorerToolbar.css';

export interface ExplorerToolbarProps {
  menuGroups: readonly ExplorerLeagueGroup[];
  rounds: readonly string[];
  teams: readonly string[];
}

/** The filter box and the league, round, team and date-order controls above the tree. */
export function ExplorerToolbar({ menuGroups, rounds, teams }: ExplorerToolbarProps) {
  const filters = useExplorerView((state) => state.filters);
  const setFilters = useExplorerView((state) => state.setFilters);
  const newest = filters.order === 'newest';
  const OrderIcon = newest ? ArrowDownWideNarrow : ArrowUpNarrowWide;

  return (
    <div className="explorer-toolbar">
      <div className="explorer-toolbar__filter">
        <LeagueVisibilityMenu groups={menuGroups} />
        <input
          className="explorer-toolbar__input"
          type="search"
          placeholder="Filter"
          aria-label="Filter"
          value={filters.search}
          onChange={(event) => setFilters({ search: event.target.value })}
        />
      </div>
      <DropdownMenu>
        <DropdownMenuTrigger
          className="ui-icon-button explorer-toolbar__button"
          aria-label={filters.round ? `Round: ${filters.round}` : 'Round'}
          title={filters.round ?? 'Round'}
          data-active={filters.round !== null || undefined}
        >
          <Filter size={14} aria-hidden="true" />
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end">
          <DropdownMenuLabel>{rounds.length === 0 ? 'Round (none loaded)' : 'Round'}</DropdownMenuLabel>
          <DropdownMenuCheckboxItem checked={filters.round === null} onCheckedChange={() => setFilters({ round: null })}>
            All rounds
          </DropdownMenuCheckboxItem>
          {rounds.map((round) => (
            <DropdownMenuCheckboxItem key={round} checked={filters.round === round} onCheckedChange={() => setFilters({ round })}>
              {round}
            </DropdownMenuCheckboxItem>
          ))}
          <DropdownMenuSeparator />
          <DropdownMenuItem disabled={filters.round === null} onSelect={() => setFilters({ round: null })}>
            Clear round
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
      <DropdownMenu>
        <DropdownMenuTrigger className="explorer-trigger explorer-toolbar__team" data-active={filters.team !== null || undefined}>
          <Users size={13} aria-hidden="true" />
          <span className="explorer-toolbar__team-name">{filters.team ?? 'Team'}</span>
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end">
          <DropdownMenuCheckboxItem checked={filters.team === null} onCheckedChange={() => setFilters({ team: null })}>
            All teams
          </DropdownMenuCheckboxItem>
          {teams.map((team) => (
            <DropdownMenuCheckboxItem key={team} checked={filters.team === team} onCheckedChange={() => setFilters({ team })}>
              {team}
            </DropdownMenuCheckboxItem>
          ))}
        </DropdownMenuContent>
      </DropdownMenu>
      <button
        type="button"
        className="ui-icon-button explorer-toolbar__button"
        title={newest ? 'Newest first' : 'Oldest first'}
        aria-label={newest ? 'Sort by date, newest first' : 'Sort by date, oldest first'}
        onClick={() => setFilters({ order: newest ? 'oldest' : 'newest' })}
      >
        <OrderIcon size={14} aria-hidden="true" />
      </button>
    </div>
  );
}
