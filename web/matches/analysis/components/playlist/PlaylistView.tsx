import { ListVideo } from 'lucide-react';
import { useCallback, useMemo, useState } from 'react';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { Spinner } from '../../../../core/ui/Spinner';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useAnalysisStore } from '../../../player/analysisStore';
import { useVideoTimeMapper } from '../../../player/hooks/useVideoTimeMapper';
import type { DecoratedAction } from '../../../scout/types';
import { playlistSeekTime, playlistVideoTime } from '../../playlistContents';
import type { ActionRowContext } from '../timeline/actionRowContext';
import { ActionRow } from '../timeline/ActionRow';
import { SyncActionSheet } from '../timeline/SyncActionSheet';
import { useActionRowContext } from '../timeline/useActionRowContext';
import { useRunningStats, useSequenceMaps } from '../timeline/useTimelineSources';
import { MergedExportControl } from './MergedExportControl';
import { PlaylistNavigation } from './PlaylistNavigation';
import { PlaylistToolbar } from './PlaylistToolbar';
import { usePlaylist } from './usePlaylist';
import './PlaylistView.css';

export interface PlaylistViewProps {
  match: DecoratedMatch;
  /** The chosen scout file, null for the primary. */
  scoutId: string | null;
  /** Something else still loading that the view waits for (the page's scout summary). */
  waiting?: boolean;
  onBack?: () => void;
  pageLink?: string;
}

/** The ticked actions of the match, stepped through one by one in the video and exported as clips. */
export function PlaylistView({ match, scoutId, waiting = false, onBack, pageLink }: PlaylistViewProps) {
  const playlist = usePlaylist(match, scoutId);
  const { actions } = playlist;
  const videoTimeOf = useVideoTimeMapper(match.id);
  const [chosen, setChosen] = useState(0);
  const index = Math.min(chosen, Math.max(0, actions.length - 1));

  // Rows carry the same running figures as the search results: the server's sequences, the match-wide counts after.
  const sequences = useSequenceMaps(match.id, scoutId, true);
  const stats = useRunningStats(match.id, scoutId, 'match', undefined);
  const { context, sheet, anchor } = useActionRowContext(match, scoutId, stats, sequences);

  const step = useCallback(
    (next: number) => {
      const action = actions[next];
      if (!action) return;
      setChosen(next);
      const { playbackPaddingBefore, setSeekToTime } = useAnalysisStore.getState();
      setSeekToTime(playlistSeekTime(playlistVideoTime(action, videoTimeOf), playbackPaddingBefore));
    },
    [actions, videoTimeOf],
  );
  // A click on a row makes it the current one, which shows it in the video.
  const rowContext = useMemo<ActionRowContext>(
    () => ({ ...context, play: (action: DecoratedAction) => step(actions.indexOf(action)) }),
    [context, step, actions],
  );
  const items = useCallback(
    () => actions.map((action) => ({ id: action.id, videoTime: playlistVideoTime(action, videoTimeOf) })),
    [actions, videoTimeOf],
  );

  const loading = playlist.loading || waiting;
  return (
    <div className="pls-view" role="region" aria-label="Playlist" ref={anchor}>
      <PlaylistToolbar
        count={actions.length}
        onBack={onBack}
        pageLink={pageLink}
        exportControl={<MergedExportControl match={match} items={items} count={actions.length} />}
      />
      {loading ? (
        <div className="pls-view__state">
          <Spinner />
        </div>
      ) : actions.length === 0 ? (
        <EmptyState
          icon={ListVideo}
          title="Playlist is empty"
          description="Check actions in the Actions tab to build a playlist, then review and export them here."
        />
      ) : (
        <>
          <ol className="pls-view__list" aria-label="Playlist actions">
            {actions.map((action, position) => (
              <ActionRow key={action.id} action={action} context={rowContext} current={position === index} />
            ))}
          </ol>
          <PlaylistNavigation index={index} count={actions.length} onStep={step} />
        </>
      )}
      <SyncActionSheet matchId={match.id} action={sheet.action} onClose={sheet.onClose} container={sheet.container} />
    </div>
  );
}
