import { useQuery } from '@tanstack/react-query';
import { X } from 'lucide-react';
import { useState } from 'react';
import { useNavigate, useParams } from 'react-router';
import { useApiClient } from '../../core/api/apiClientContext';
import { HOME_PATH } from '../../core/routing/paths';
import { PageHeader } from '../../core/ui/PageHeader';
import { AnalyticsContent } from '../../matches/analytics/components/AnalyticsContent';
import { editionsQuery } from '../../teams/competitions/api/competitionQueries';
import { AnalyticsPlayerDialog, type DialogPlayer } from './AnalyticsPlayerDialog';
import '../../core/ui/iconButton.css';
import './EditionAnalyticsRoute.css';

/** "{league} · {year}", the year on one line: a narrow header must not break "2023-2024" at its hyphen. */
function EditionSubtitle({ leagueName, editionYear }: { leagueName: string | undefined; editionYear: string | undefined }) {
  return (
    <>
      {leagueName}
      {leagueName && editionYear && ' · '}
      {editionYear && <span className="edition-analytics__year">{editionYear}</span>}
    </>
  );
}

/** One edition's analytics as a page; a player opens in a dialog over it. */
export function EditionAnalyticsRoute() {
  const { editionId = '' } = useParams();
  const client = useApiClient();
  const navigate = useNavigate();
  const edition = useQuery(editionsQuery(client)).data?.find((candidate) => candidate.id === editionId);
  const [player, setPlayer] = useState<DialogPlayer | null>(null);
  const leagueName = edition?.league_name?.trim() || undefined;
  const editionYear = edition?.edition_year?.trim() || undefined;
  return (
    <div className="edition-analytics">
      <PageHeader
        title="Analytics"
        subtitle={leagueName || editionYear ? <EditionSubtitle leagueName={leagueName} editionYear={editionYear} /> : undefined}
        showBack
        actions={
          <button type="button" className="ui-icon-button" aria-label="Close" title="Close" onClick={() => void navigate(HOME_PATH)}>
            <X size={18} aria-hidden="true" />
          </button>
        }
      />
      <main className="edition-analytics__body">
        <AnalyticsContent
          key={editionId}
          editionId={editionId}
          onPlayerClick={(jerseyNumber, teamId, playerName) => setPlayer({ jerseyNumber, teamId, playerName })}
        />
      </main>
      <AnalyticsPlayerDialog editionId={editionId} player={player} onClose={() => setPlayer(null)} />
    </div>
  );
}
