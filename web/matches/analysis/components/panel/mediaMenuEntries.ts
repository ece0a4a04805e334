import type { MatchRights } from '../../../catalogue/hooks/useMatchRights';
import type { DecoratedMatch } from '../../../catalogue/types';

/** Which menu entries the user gets, by rights and by what the match has; pure so the rules read as a list. */
export function mediaMenuEntries(
  match: Pick<DecoratedMatch, 'scouts' | 'videos' | 'video_url'>,
  hasSets: boolean, rights: Pick<MatchRights, 'canManageMedia'>) {
  const scouts = match.scouts ?? [];
  const videos = match.videos ?? [];
  const manage = rights.canManageMedia;
  return {
    disabled: scouts.length === 0 && videos.length === 0 && !manage,
    scoutFiles: scouts.length > 0,
    videos: videos.length > 0,
    addVideo: manage && videos.length < 2 ? (videos.length === 0 && !match.video_url ? 'Upload Video' : 'Add Video') : null,
    deleteLegacyVideo: manage && videos.length === 0 && Boolean(match.video_url),
    uploadScout: manage,
    deleteScoutData: manage && hasSets && scouts.length <= 1,
    reAggregate: manage && hasSets,
  };
}
