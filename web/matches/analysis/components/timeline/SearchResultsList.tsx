import type { DecoratedMatch } from '../../../catalogue/types';
import type { DecoratedAction } from '../../../scout/types';
import { ActionRow } from './ActionRow';
import { StateNote } from './StateNote';
import { SyncActionSheet } from './SyncActionSheet';
import { useActionRowContext } from './useActionRowContext';
import { useRunningStats, useSequenceMaps } from './useTimelineSources';
import './SearchResultsList.css';

export interface SearchResultsListProps {
  match: DecoratedMatch;
  /** The chosen scout file, null for the primary. */
  scoutId: string | null;
  actions: readonly DecoratedAction[];
}

/** The actions found by the search, as the same rows a set shows: the server's running counts first, the match-wide ones after. */
export function SearchResultsList({ match, scoutId, actions }: SearchResultsListProps) {
  const sequences = useSequenceMaps(match.id, scoutId, true);
  const stats = useRunningStats(match.id, scoutId, 'match', undefined);
  const { context, sheet, anchor } = useActionRowContext(match, scoutId, stats, sequences);
  if (actions.length === 0) {
    return (
      <StateNote>
        <p>No actions found matching your filters.</p>
      </StateNote>
    );
  }
  return (
    <div className="tl-results" ref={anchor}>
      <ol className="tl-results__list" aria-label="Search results">
        {actions.map((action) => (
          <ActionRow key={action.id} action={action} context={context} />
        ))}
      </ol>
      <SyncActionSheet matchId={match.id} action={sheet.action} onClose={sheet.onClose} container={sheet.container} />
    </div>
  );
}
