import type { VideoTimeMapper } from '../player/hooks/useVideoTimeMapper';
import type { ScoutAction } from '../scout/types';

/** The selection as the analysis store holds it. */
export interface PlaylistSelection {
  playlistMatchId: string | null;
  selectedActionIds: readonly string[];
}

/** The ids a playlist of `matchId` starts from: none when the selection belongs to another match. */
export function selectionOfMatch(selection: PlaylistSelection, matchId: string): readonly string[] {
  return selection.playlistMatchId === matchId ? selection.selectedActionIds : [];
}

/**
 * The playlist's ids, taken once: nothing until the actions have loaded, then
 * the selection of that moment, kept while the view stays open. Un-ticking an
 * action inside the playlist must not take its row away under the pointer.
 */
export function capturedIds(
  captured: readonly string[] | null,
  actionsLoaded: boolean,
  selection: readonly string[],
): readonly string[] | null {
  if (captured !== null) return captured;
  return actionsLoaded ? [...selection] : null;
}

/** The parser's order number, when it reads as a number. */
function parserNumber(parserId: string | null | undefined): number | null {
  const text = parserId?.trim() ?? '';
  if (text === '') return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

/** Scouted order: the parser's numbers when both actions have one, else the scout clock read as text. */
export function comparePlaylistOrder(a: ScoutAction, b: ScoutAction): number {
  const left = parserNumber(a.parser_id);
  const right = parserNumber(b.parser_id);
  if (left !== null && right !== null) return left - right;
  const leftTime = a.local_timestamp ?? '';
  const rightTime = b.local_timestamp ?? '';
  if (leftTime === rightTime) return 0;
  return leftTime < rightTime ? -1 : 1;
}

/** The match's actions whose ids were captured, in scouted order; ids the match no longer has are dropped. */
export function playlistActions<A extends ScoutAction>(actions: readonly A[], ids: readonly string[]): A[] {
  const wanted = new Set(ids);
  return actions.filter((action) => wanted.has(action.id)).sort(comparePlaylistOrder);
}

/** Where an action shows in the video: its set's alignment and its own override; 0 without a scout time. */
export function playlistVideoTime(action: ScoutAction, videoTimeOf: VideoTimeMapper): number {
  if (!action.local_timestamp?.trim()) return 0;
  return videoTimeOf(action.local_timestamp, action.point?.set_id, action.id);
}

/** Where stepping to an action starts: the padding before it, never before the video's start. */
export function playlistSeekTime(videoTime: number, paddingBefore: number): number {
  const padding = Number.isFinite(paddingBefore) ? paddingBefore : 0;
  return Math.max(0, videoTime - padding);
}
