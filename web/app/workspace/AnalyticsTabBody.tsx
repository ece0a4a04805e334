import { BarChart3, Lock, MousePointerClick } from 'lucide-react';
import { EmptyState } from '../../core/ui/EmptyState';
import type { Edition } from '../../teams/competitions/types';
import './AnalyticsTabBody.css';

/**
 * The analytics tab: the selected edition's analytics frame. The edition
 * views themselves arrive with the analytics screens; the frame already
 * tells who may see them.
 */
export function AnalyticsTabBody({ edition, leagueName }: { edition: Edition | null; leagueName: string | null }) {
  if (!edition) return <EmptyState icon={MousePointerClick} title="Select a match" description="Choose a match from the list to view details" />;
  if (edition.accessible === false) {
    return <EmptyState icon={Lock} title="No access to this edition" description="You're not a member of this league edition." />;
  }
  return (
    <section className="ws-analytics" aria-label="Edition analytics">
      <div className="ws-analytics__bar">
        <span className="ws-analytics__beta">BETA</span>
        <span className="ws-analytics__title">
          {[leagueName, edition.edition_year].filter(Boolean).join(' · ')}
        </span>
      </div>
      <EmptyState icon={BarChart3} title="Edition analytics" description="Leaderboards and team comparisons for this edition will appear here." />
    </section>
  );
}
