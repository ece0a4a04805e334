import { useQuery } from '@tanstack/react-query';
import { SearchX } from 'lucide-react';
import { useState } from 'react';
import { Link, useLocation, useNavigate, useParams } from 'react-router';
import { useApiClient } from '../../../core/api/apiClientContext';
import { Button } from '../../../core/ui/Button';
import { EmptyState } from '../../../core/ui/EmptyState';
import { PageSpinner } from '../../../core/ui/Spinner';
import { matchDetailQuery } from '../../catalogue/api/matchQueries';
import type { DecoratedMatch } from '../../catalogue/types';
import { useScoutPreview, useScoutSummary } from '../../scout/hooks/useScoutQueries';
import { sideAbbreviations } from '../sideAbbreviations';
import { MatchFilesCard } from './MatchFilesCard';
import { MatchOverviewHeader } from './MatchOverviewHeader';
import { ScoutDataSection } from './ScoutDataSection';
import { ScoutSummaryCard } from './ScoutSummaryCard';
import { HOME_PATH } from '../../../core/routing/paths';
import './MatchOverviewScreen.css';

function MatchNotFound() {
  return (
    <div className="mo-screen mo-screen--not-found">
      <EmptyState
        icon={SearchX}
        title="Match not found"
        description="The match you are looking for does not exist or you don't have access to it."
        action={
          <Button asChild variant="outline">
            <Link to={HOME_PATH}>Back to Matches</Link>
          </Button>
        }
      />
    </div>
  );
}

/** A choice only counts while it names one of the match's other files; anything else means the primary. */
function chosenScoutId(match: DecoratedMatch, chosen: string | null): string | null {
  if (chosen === null) return null;
  return match.scouts?.some((file) => file.id === chosen && !file.is_primary) ? chosen : null;
}

function MatchOverview({ match }: { match: DecoratedMatch }) {
  const location = useLocation();
  const navigate = useNavigate();
  const [chosen, setChosen] = useState<string | null>(null);
  const scoutId = chosenScoutId(match, chosen);
  const summary = useScoutSummary(match.id, scoutId, match.json_status);
  const preview = useScoutPreview(match.id, scoutId, match.json_status);
  // The detail carries the primary file's summary, which spares a blank block while the call runs.
  const summaryData = summary.data ?? (scoutId === null ? match.scout_summary : null);
  const abbreviations = sideAbbreviations(match, summaryData, preview.data);
  // Opened straight from a link there is no page to go back to.
  const onBack = location.key === 'default' ? () => void navigate(HOME_PATH) : undefined;

  return (
    <div className="mo-screen">
      <MatchOverviewHeader match={match} onBack={onBack} />
      <div className="mo-body">
        <div className="mo-aside">
          {summaryData && <ScoutSummaryCard summary={summaryData} abbreviations={abbreviations} />}
          <MatchFilesCard match={match} scoutId={scoutId} onChooseScout={setChosen} />
        </div>
        <ScoutDataSection match={match} scoutId={scoutId} abbreviations={abbreviations} />
      </div>
    </div>
  );
}

/** The match at "/app/home/m/{matchId}": its facts, its files and its scouted rallies with their notation. */
export function MatchOverviewScreen() {
  const { matchId = '' } = useParams();
  const client = useApiClient();
  const detail = useQuery(matchDetailQuery(matchId, client));
  if (detail.data) return <MatchOverview key={matchId} match={detail.data} />;
  if (detail.isError) return <MatchNotFound />;
  return <PageSpinner />;
}
