import { useQuery } from '@tanstack/react-query';
import { BarChart3 } from 'lucide-react';
import { useState } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { extractErrorMessage } from '../../../../core/api/errors';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { ErrorState } from '../../../../core/ui/ErrorState';
import { Pagination } from '../../../../core/ui/Pagination';
import { isEditionRefused } from '../../api/editionAnalyticsApi';
import { leaderboardQuery } from '../../api/editionAnalyticsQueries';
import type { PlayerClick } from '../../analyticsViews';
import { usePickableTeams } from '../../hooks/usePickableTeams';
import { DEFAULT_LEADERBOARD_FILTERS, changeFilters, leaderboardParams, type LeaderboardFilters } from '../../leaderboardRules';
import { NoEditionAccess } from '../NoEditionAccess';
import { LeaderboardControls } from './LeaderboardControls';
import { LeaderboardTable } from './LeaderboardTable';
import './LeaderboardView.css';

/** The edition's players ranked by one metric of one skill. */
export function LeaderboardView({ editionId, onPlayerClick }: { editionId: string; onPlayerClick?: PlayerClick }) {
  const client = useApiClient();
  const [filters, setFilters] = useState<LeaderboardFilters>(DEFAULT_LEADERBOARD_FILTERS);
  const { teams, editionTeams } = usePickableTeams(editionId);
  const board = useQuery(leaderboardQuery(editionId, leaderboardParams(filters), client));
  const change = (next: Partial<LeaderboardFilters>) => setFilters((current) => changeFilters(current, next));

  if (isEditionRefused(board.error)) return <NoEditionAccess />;
  const page = board.data;
  return (
    <section className="an-leaderboard" aria-label="Leaderboard">
      <LeaderboardControls filters={filters} teams={teams} onChange={change} />
      {board.isError ? (
        <ErrorState message={extractErrorMessage(board.error)} onRetry={() => void board.refetch()} />
      ) : page && page.entries.length === 0 ? (
        <EmptyState icon={BarChart3} title="No data yet" description="Upload scout files to generate stats." />
      ) : (
        <>
          <LeaderboardTable skill={filters.skill} metric={filters.metric} entries={page?.entries ?? null} teams={editionTeams} onPlayerClick={onPlayerClick} />
          {page && (
            <Pagination page={page.page} pageSize={page.page_size} total={page.total} onPageChange={(next) => change({ page: next })} />
          )}
        </>
      )}
    </section>
  );
}
