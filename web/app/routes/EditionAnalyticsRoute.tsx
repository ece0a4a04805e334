import { useQuery } from '@tanstack/react-query';
import { X } from 'lucide-react';
import { useState } from 'react';
import { useNavigate, useParams } from 'react-router';
import { useApiClient } from '../../core/api/apiClientContext';
import { HOME_PATH } from '../../core/routing/paths';
import { PageHeader } from '../../core/ui/PageHeader';
import { editionLine } from '../../matches/analytics/analyticsViews';
import { AnalyticsContent } from '../../matches/analytics/components/AnalyticsContent';
import { editionsQuery } from '../../teams/competitions/api/competitionQueries';
import { AnalyticsPlayerDialog, type DialogPlayer } from './AnalyticsPlayerDialog';
import '../../core/ui/iconButton.css';
import './EditionAnalyticsRoute.css';

/** One edition's analytics as a page; a player opens in a dialog over it. */
export function EditionAnalyticsRoute() {
  const { editionId = '' } = useParams();
  const client = useApiClient();
  const navigate = useNavigate();
  const edition = useQuery(editionsQuery(client)).data?.find((candidate) => candidate.id === editionId);
  const [player, setPlayer] = useState<DialogPlayer | null>(null);
  const subtitle = editionLine(edition?.league_name, edition?.edition_year);
  return (
    <div className="edition-analytics">
      <PageHeader
        title="Analytics"
        subtitle={subtitle || undefined}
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
