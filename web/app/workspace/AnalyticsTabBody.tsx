import { MousePointerClick } from 'lucide-react';
import { EmptyState } from '../../core/ui/EmptyState';
import { editionLine } from '../../matches/analytics/analyticsViews';
import { AnalyticsContent } from '../../matches/analytics/components/AnalyticsContent';
import { NoEditionAccess } from '../../matches/analytics/components/NoEditionAccess';
import type { Edition } from '../../teams/competitions/types';
import { useShownPlayer } from './shownPlayer';
import './AnalyticsTabBody.css';

/** The analytics tab: the selected edition's analytics; a player opens in the right pane. */
export function AnalyticsTabBody({ edition, leagueName }: { edition: Edition | null; leagueName: string | null }) {
  const show = useShownPlayer((state) => state.show);
  if (!edition) return <EmptyState icon={MousePointerClick} title="Select a match" description="Choose a match from the list to view details" />;
  if (edition.accessible === false) return <NoEditionAccess />;
  return (
    <section className="ws-analytics" aria-label="Edition analytics">
      <h2 className="ws-analytics__title">{editionLine(leagueName, edition.edition_year)}</h2>
      <AnalyticsContent
        key={edition.id}
        editionId={edition.id}
        onPlayerClick={(jerseyNumber, teamId, playerName) => show({ editionId: edition.id, teamId, jerseyNumber, playerName })}
      />
    </section>
  );
}
