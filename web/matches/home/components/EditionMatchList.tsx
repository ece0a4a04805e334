import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { BarChart3, CalendarX2, ChevronDown, Lock, SearchX, Trophy } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Link } from 'react-router';
import { useApiClient } from '../../../core/api/apiClientContext';
import { Button } from '../../../core/ui/Button';
import { CountryFlag } from '../../../core/ui/CountryFlag';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '../../../core/ui/DropdownMenu';
import { EmptyState } from '../../../core/ui/EmptyState';
import { ErrorState } from '../../../core/ui/ErrorState';
import { PullToRefresh } from '../../../core/ui/PullToRefresh';
import { Skeleton } from '../../../core/ui/Skeleton';
import type { Edition, League } from '../../../teams/competitions/types';
import { editionMatchesQuery } from '../../catalogue/api/matchQueries';
import { isAccessible, sortEditions } from '../editionOrder';
import { useOpenMatch } from '../hooks/useOpenMatch';
import { useTransferSources } from '../hooks/useTransferSources';
import { uploadingPlaces } from '../leagueRail';
import { clearedFilters, DEFAULT_MATCH_FILTERS, roundChoices, teamChoices, visibleMatches, type MatchFilters } from '../matchFilters';
import { matchTransfer } from '../matchTransfer';
import { MatchCard } from './MatchCard';
import { MatchFilterBar } from './MatchFilterBar';
import { editionAnalyticsPath } from '../../../core/routing/paths';
import './EditionMatchList.css';

const SKELETON_CARDS = 4;

export interface EditionMatchListProps {
  league: League | null;
  /** The selected edition's record, when some list has it. */
  edition: Edition | null;
  editionId: string | null;
  /** The selected league was taken off the rail. */
  leagueHidden: boolean;
  wide: boolean;
  onSelectEdition(edition: Edition): void;
}

function leagueHeading(league: League | null, editionId: string | null): string {
  if (league) return league.name;
  return editionId ? 'Global / Unlinked' : 'No league selected';
}

interface EditionPickerProps {
  editions: readonly Edition[];
  selected: Edition | null;
  uploadingEditionIds: ReadonlySet<string>;
  onSelect(edition: Edition): void;
}

function EditionPicker({ editions, selected, uploadingEditionIds, onSelect }: EditionPickerProps) {
  const uploadingElsewhere = editions.some((edition) => edition.id !== selected?.id && uploadingEditionIds.has(edition.id));
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button variant="outline" size="sm" aria-label={`Edition ${selected?.edition_year ?? ''}`.trim()}>
          {selected?.edition_year ?? 'Edition'}
          {uploadingElsewhere && <span className="home-dot" title="A video is uploading in another edition of this league" />}
          <ChevronDown size={14} aria-hidden="true" />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        {sortEditions(editions).map((edition) => {
          const locked = !isAccessible(edition);
          return (
            <DropdownMenuItem
              key={edition.id}
              className={clsx(locked && 'home-edition--locked', edition.id === selected?.id && 'home-edition--selected')}
              icon={locked ? <Lock size={13} aria-label="No access" /> : undefined}
              onSelect={() => onSelect(edition)}
            >
              {edition.edition_year}
              {uploadingEditionIds.has(edition.id) && <span className="home-dot" title="A video is uploading in this edition" />}
            </DropdownMenuItem>
          );
        })}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

/** The narrow home's right-hand side: the selected edition's matches. */
export function EditionMatchList({ league, edition, editionId, leagueHidden, wide, onSelectEdition }: EditionMatchListProps) {
  const client = useApiClient();
  const transferSources = useTransferSources();
  const openMatch = useOpenMatch();
  const open = !leagueHidden && Boolean(editionId) && (edition === null || isAccessible(edition));
  const matchesQuery = useQuery({ ...editionMatchesQuery(editionId, client), enabled: open });

  // Choices belong to one edition: another edition starts from the defaults.
  const [chosen, setChosen] = useState<{ editionId: string | null; filters: MatchFilters }>({
    editionId,
    filters: DEFAULT_MATCH_FILTERS,
  });
  if (chosen.editionId !== editionId) setChosen({ editionId, filters: DEFAULT_MATCH_FILTERS });
  const filters = chosen.editionId === editionId ? chosen.filters : DEFAULT_MATCH_FILTERS;
  const setFilters = (next: MatchFilters) => setChosen({ editionId, filters: next });

  const matches = matchesQuery.data;
  const shown = useMemo(() => (matches ? visibleMatches(matches, filters) : []), [matches, filters]);
  const rounds = useMemo(() => roundChoices(matches ?? []), [matches]);
  const teams = useMemo(() => teamChoices(matches ?? []), [matches]);
  const uploadsInProgress = transferSources.uploadsInProgress;
  const uploading = useMemo(() => uploadingPlaces(uploadsInProgress), [uploadsInProgress]);
  // Pulling belongs to narrow windows; wide ones refresh the list when the window regains focus.
  const refreshMatches = () => matchesQuery.refetch();

  if (leagueHidden || (!league && !editionId)) {
    return (
      <section className="home-list" aria-label="Matches">
        <EmptyState
          icon={Trophy}
          title="No league selected"
          description={wide ? 'Select a league or edition from the sidebar to view matches.' : 'Pick a league from the rail on the left.'}
        />
      </section>
    );
  }

  const header = (
    <header className="home-list__header">
      <div className="home-list__title">
        {league && <CountryFlag code={league.country_code} size={18} />}
        <h2>{leagueHeading(league, editionId)}</h2>
      </div>
      {editionId && (
        <div className="home-list__actions">
          {league && (league.editions?.length ?? 0) > 0 && (
            <EditionPicker
              editions={league.editions ?? []}
              selected={edition}
              uploadingEditionIds={uploading.editions}
              onSelect={onSelectEdition}
            />
          )}
          <Button asChild variant="ghost" size="icon-sm">
            <Link to={editionAnalyticsPath(editionId)} aria-label="View analytics" title="View analytics">
              <BarChart3 size={16} aria-hidden="true" />
            </Link>
          </Button>
        </div>
      )}
    </header>
  );

  let body;
  if (!editionId) {
    body = (
      <EmptyState
        icon={CalendarX2}
        title="No editions available"
        description={`"${league?.name ?? ''}" doesn't have any editions yet. A league edition needs to be created to link a edition to this league.`}
      />
    );
  } else if (!open) {
    body = (
      <EmptyState
        icon={Lock}
        title="Private Edition"
        description="This edition is private. You need to be a member of a participating team to view its matches."
      />
    );
  } else if (matchesQuery.isPending) {
    body = (
      <div className="home-list__items" aria-busy="true">
        {Array.from({ length: SKELETON_CARDS }, (_, index) => (
          <Skeleton key={index} className="home-list__skeleton" />
        ))}
      </div>
    );
  } else if (matches === undefined) {
    // A failed refresh keeps the list it had; only a list that never came shows the failure.
    body = <ErrorState onRetry={() => void matchesQuery.refetch()} retrying={matchesQuery.isFetching} />;
  } else if (matches.length === 0) {
    body = (
      <PullToRefresh onRefresh={refreshMatches} disabled={wide}>
        <EmptyState
          icon={CalendarX2}
          title="No matches yet"
          description="There are no matches scheduled for this edition. Check back later for updates!"
        />
      </PullToRefresh>
    );
  } else {
    body = (
      <>
        <MatchFilterBar filters={filters} onChange={setFilters} rounds={rounds} teams={teams} />
        <PullToRefresh onRefresh={refreshMatches} disabled={wide}>
          {shown.length === 0 ? (
            <EmptyState
              compact
              icon={SearchX}
              title="No matches found for your current filters."
              action={
                <Button variant="outline" size="sm" onClick={() => setFilters(clearedFilters(filters))}>
                  Clear all filters
                </Button>
              }
            />
          ) : (
            <div className="home-list__items">
              {shown.map((match) => (
                <MatchCard key={match.id} match={match} transfer={matchTransfer(match.id, transferSources)} onOpen={openMatch} />
              ))}
            </div>
          )}
        </PullToRefresh>
      </>
    );
  }

  return (
    <section className="home-list" aria-label="Matches">
      {header}
      {body}
    </section>
  );
}
