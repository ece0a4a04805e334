import type { QueryClient } from '@tanstack/react-query';
import { isRecord } from '../../core/api/unwrap';
import { toast } from '../../core/toast/toast';
import { matchKeys } from '../catalogue/api/matchQueries';
import type { Match } from '../catalogue/types';

export const VIDEO_UPLOADED_TEXT = 'Video uploaded successfully';

type Counted = Pick<Match, 'id' | 'video_count' | 'videos'>;

function withOneMoreVideo<T extends Counted>(match: T): T {
  return { ...match, video_count: (match.video_count ?? match.videos?.length ?? 0) + 1 };
}

function isCountedMatch(value: unknown, matchId: string): value is Counted {
  return isRecord(value) && value.id === matchId;
}

/** A cached list (bare, or paged under `items`) with the match's video count raised; other data unchanged. */
export function listWithNewVideo(data: unknown, matchId: string): unknown {
  const bump = (items: readonly unknown[]) => {
    if (!items.some((item) => isCountedMatch(item, matchId))) return items;
    return items.map((item) => (isCountedMatch(item, matchId) ? withOneMoreVideo(item) : item));
  };
  if (Array.isArray(data)) {
    const next = bump(data);
    return next === data ? data : next;
  }
  if (isRecord(data) && Array.isArray(data.items)) {
    const items = bump(data.items);
    return items === data.items ? data : { ...data, items };
  }
  return data;
}

/**
 * After a video upload the match shows its video at once, lists count it, and
 * both are then fetched again for the back end's own view.
 */
export async function afterVideoUploaded(queryClient: QueryClient, matchId: string, videoUrl: string): Promise<void> {
  queryClient.setQueryData<Match>(matchKeys.detail(matchId), (cached) => (cached ? { ...cached, video_url: videoUrl } : cached));
  queryClient.setQueriesData({ queryKey: matchKeys.lists() }, (data: unknown) => listWithNewVideo(data, matchId));
  toast.success(VIDEO_UPLOADED_TEXT);
  await Promise.all([
    queryClient.invalidateQueries({ queryKey: matchKeys.lists() }),
    queryClient.invalidateQueries({ queryKey: matchKeys.detail(matchId) }),
  ]);
}
