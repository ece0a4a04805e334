import clsx from 'clsx';
import { Info, MoreVertical, Star, TriangleAlert } from 'lucide-react';
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuGroup,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '../../../../core/ui/DropdownMenu';
import '../../../../core/ui/iconButton.css';
import type { MatchRights } from '../../../catalogue/hooks/useMatchRights';
import { needsPrimaryConfirmation, teamMatchStatusText, teamMatchStatusTone } from '../../../catalogue/teamMatchStatus';
import type { DecoratedMatch, ScoutFile } from '../../../catalogue/types';
import { scoutChoiceLabel } from '../../scoutChoiceLabel';
import { useAnalysisStore } from '../../../player/analysisStore';
import { mediaMenuEntries } from './mediaMenuEntries';
import type { MediaOperations } from './useMediaOperations';
import type { OpenSubView } from './subViews';
import './MediaMenu.css';

export interface MediaMenuProps {
  match: DecoratedMatch;
  /** The scout file in use, null for the primary. */
  scoutId: string | null;
  hasSets: boolean;
  rights: MatchRights;
  operations: MediaOperations;
  open: OpenSubView;
}

const NO_PERMISSION = "You don't have permission to manage match media";

function StatusIcon({ file }: { file: ScoutFile }) {
  const tone = teamMatchStatusTone(file.team_match_status);
  if (!tone) return null;
  const text = teamMatchStatusText(file.team_match_status) ?? '';
  const Icon = tone === 'warn' ? TriangleAlert : Info;
  return (
    <span className={clsx('dp-media__status', `dp-media__status--${tone}`)} role="img" aria-label={text} title={text}>
      <Icon size={13} aria-hidden="true" />
    </span>
  );
}

/** "More actions": the match's scout files and videos, which one is in use, and what the user may do with them. */
export function MediaMenu({ match, scoutId, hasSets, rights, operations, open }: MediaMenuProps) {
  const activeVideoId = useAnalysisStore((state) => state.activeVideoId);
  const entries = mediaMenuEntries(match, hasSets, rights);
  const scouts = match.scouts ?? [];
  const videos = match.videos ?? [];
  const chosenVideo = videos.some((video) => video.id === activeVideoId) ? activeVideoId : (videos[0]?.id ?? null);
  const store = useAnalysisStore.getState();
  const { reAggregate, deleteLegacyVideo, deleteAllScoutData } = operations;

  const makePrimary = (file: ScoutFile) => {
    if (needsPrimaryConfirmation(file)) open({ kind: 'confirm', confirmation: { kind: 'setPrimary', file } });
    else operations.makePrimary.mutate(file.id);
  };

  if (entries.disabled) {
    return (
      <button type="button" className="ui-icon-button" aria-label="More actions" title={NO_PERMISSION} disabled>
        <MoreVertical size={16} aria-hidden="true" />
      </button>
    );
  }

  return (
    <DropdownMenu>
      <DropdownMenuTrigger className="ui-icon-button" aria-label="More actions" title="More actions">
        <MoreVertical size={16} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" className="dp-media">
        {entries.scoutFiles && (
          <>
            <DropdownMenuLabel>Scout Files</DropdownMenuLabel>
            {scouts.map((file) => {
              const label = scoutChoiceLabel(file, match, scouts);
              const chosen = scoutId === null ? file.is_primary : file.id === scoutId;
              return (
                <DropdownMenuGroup key={file.id} aria-label={label} className="dp-media__file">
                  <DropdownMenuCheckboxItem checked={chosen} onSelect={() => store.setActiveScoutId(file.is_primary ? null : file.id)}>
                    <span className="dp-media__file-label">
                      {label}
                      {file.is_primary && (
                        <span className="dp-media__star" role="img" aria-label="Primary scout" title="Primary scout">
                          <Star size={12} fill="currentColor" aria-hidden="true" />
                        </span>
                      )}
                      <StatusIcon file={file} />
                    </span>
                  </DropdownMenuCheckboxItem>
                  {rights.canSetPrimary && !file.is_primary && (
                    <DropdownMenuItem className="dp-media__sub" onSelect={() => makePrimary(file)}>
                      Set as primary
                    </DropdownMenuItem>
                  )}
                  {rights.canManageMedia && (
                    <DropdownMenuItem className="dp-media__sub" onSelect={() => open({ kind: 'scoutUpload', fileLabel: label })}>
                      Re-upload this scout file
                    </DropdownMenuItem>
                  )}
                  {rights.canDeleteFile(file) && (
                    <DropdownMenuItem
                      className="dp-media__sub"
                      tone="destructive"
                      onSelect={() => open({ kind: 'confirm', confirmation: { kind: 'deleteScoutFile', scoutId: file.id, label } })}
                    >
                      Delete scout
                    </DropdownMenuItem>
                  )}
                </DropdownMenuGroup>
              );
            })}
          </>
        )}
        {entries.videos && (
          <>
            {entries.scoutFiles && <DropdownMenuSeparator />}
            <DropdownMenuLabel>Videos</DropdownMenuLabel>
            {videos.map((video, index) => (
              <DropdownMenuGroup key={video.id} aria-label={`Video ${index + 1}`} className="dp-media__file">
                <DropdownMenuCheckboxItem
                  checked={video.id === chosenVideo}
                  onSelect={() => store.setActiveVideoId(index === 0 ? null : video.id)}
                >
                  Video {index + 1}
                </DropdownMenuCheckboxItem>
                {rights.canDeleteFile(video) && (
                  <DropdownMenuItem
                    className="dp-media__sub"
                    tone="destructive"
                    onSelect={() => open({ kind: 'confirm', confirmation: { kind: 'deleteVideo', videoId: video.id } })}
                  >
                    Delete video
                  </DropdownMenuItem>
                )}
              </DropdownMenuGroup>
            ))}
          </>
        )}
        {rights.canManageMedia && (entries.scoutFiles || entries.videos) && <DropdownMenuSeparator />}
        {entries.addVideo && <DropdownMenuItem onSelect={() => open({ kind: 'videoUpload' })}>{entries.addVideo}</DropdownMenuItem>}
        {entries.deleteLegacyVideo && (
          <DropdownMenuItem
            tone="destructive"
            disabled={deleteLegacyVideo.isPending}
            onSelect={() => open({ kind: 'confirm', confirmation: { kind: 'deleteLegacyVideo' } })}
          >
            {deleteLegacyVideo.isPending ? 'Deleting...' : 'Delete Video'}
          </DropdownMenuItem>
        )}
        {entries.uploadScout && (
          <DropdownMenuItem onSelect={() => open({ kind: 'scoutUpload' })}>Upload New Scout</DropdownMenuItem>
        )}
        {entries.deleteScoutData && (
          <DropdownMenuItem
            tone="destructive"
            disabled={deleteAllScoutData.isPending}
            onSelect={() => open({ kind: 'confirm', confirmation: { kind: 'deleteAllScoutData' } })}
          >
            {deleteAllScoutData.isPending ? 'Deleting...' : 'Delete Scout File'}
          </DropdownMenuItem>
        )}
        {entries.reAggregate && (
          <DropdownMenuItem
            disabled={reAggregate.isPending}
            onSelect={(event) => {
              // Stays open, so the entry can say it is running.
              event.preventDefault();
              reAggregate.mutate();
            }}
          >
            {reAggregate.isPending ? 'Re-aggregating...' : 'Re-aggregate Stats'}
          </DropdownMenuItem>
        )}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

