import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { MapPin, X } from 'lucide-react';
import type { ReactNode } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import '../../../../core/ui/iconButton.css';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { Spinner } from '../../../../core/ui/Spinner';
import { matchDetailQuery } from '../../../catalogue/api/matchQueries';
import { formatDateLine } from '../../../catalogue/labels';
import type { DecoratedMatch } from '../../../catalogue/types';
import { previewChips, previewTeams } from '../../previewRows';
import { RoundCaption } from '../overview/RoundCaption';
import './MatchPreviewPane.css';

export interface MatchPreviewPaneProps {
  /** The active match or video tab's match, else null. */
  matchId: string | null;
  mode: 'match' | 'analytics';
  onClose(): void;
  /** The player being shown in analytics mode, in place of the empty state. */
  playerSlot?: ReactNode;
}

// The pane renders on every tab switch: it reads the cached match detail and
// nothing else, so switching tabs costs no requests while the detail is fresh.

/** The right pane of the workspace: the active match at a glance, or the player picked in analytics. */
export function MatchPreviewPane({ matchId, mode, onClose, playerSlot }: MatchPreviewPaneProps) {
  const analyticsWithoutMatch = mode === 'analytics' && matchId === null;
  return (
    <aside className="mp-pane" aria-label={analyticsWithoutMatch ? 'Player Stats' : 'Match Preview'}>
      <header className="mp-pane__header">
        <h2 className="mp-pane__title">{analyticsWithoutMatch ? 'Player Stats' : 'Match Preview'}</h2>
        <button type="button" className="ui-icon-button" aria-label="Close panel" title="Close panel" onClick={onClose}>
          <X size={16} aria-hidden="true" />
        </button>
      </header>
      <div className="mp-pane__body">
        {matchId !== null ? (
          <PreviewOfMatch matchId={matchId} />
        ) : analyticsWithoutMatch ? (
          (playerSlot ?? <EmptyState compact title="Select a player" description="Click any player row to see their edition stats here" />)
        ) : (
          <EmptyState compact title="No match selected" description="Click a match from the list to preview details" />
        )}
      </div>
    </aside>
  );
}

function PreviewOfMatch({ matchId }: { matchId: string }) {
  const client = useApiClient();
  const detail = useQuery(matchDetailQuery(matchId, client));
  if (detail.data) return <MatchFacts match={detail.data} />;
  if (detail.isPending) {
    return (
      <div className="mp-pane__loading">
        <Spinner />
      </div>
    );
  }
  return <EmptyState compact title="Match not found" />;
}

function MatchFacts({ match }: { match: DecoratedMatch }) {
  return (
    <div className="mp-facts">
      <ul className="mp-facts__chips" aria-label="Readiness">
        {previewChips(match).map((chip) => (
          <li key={chip.label} className={clsx('mp-facts__chip', chip.ready && 'mp-facts__chip--ready')}>
            {chip.label}
          </li>
        ))}
      </ul>
      <RoundCaption round={match.round} />
      <table className="mp-facts__teams" aria-label="Score">
        <tbody>
          {previewTeams(match).map((team) => (
            <tr key={team.side}>
              <th scope="row" className="mp-facts__team">
                {team.name}
              </th>
              {team.points.map((points, index) => (
                // Sets are identified by their place in play order.
                <td key={index} className="mp-facts__points">
                  {points}
                </td>
              ))}
              <td className="mp-facts__sets" aria-label="Sets won">
                {team.setsWon}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <p className="mp-facts__line">{formatDateLine(match, '·')}</p>
      {match.location && (
        <p className="mp-facts__line">
          <MapPin size={13} aria-hidden="true" />
          {match.location}
        </p>
      )}
    </div>
  );
}
