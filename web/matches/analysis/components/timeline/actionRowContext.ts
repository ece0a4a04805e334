import type { VideoTimeMapper } from '../../../player/hooks/useVideoTimeMapper';
import type { DecoratedAction } from '../../../scout/types';
import type { SequenceMaps } from '../../actionRowStats';
import type { RunningStats } from '../../runningStats';
import type { SideAbbreviations } from '../../sideAbbreviations';

/** What every action row of one list shares; built once per list so the rows can be memoised. */
export interface ActionRowContext {
  matchId: string;
  abbreviations: SideAbbreviations;
  /** The UI's own running statistics, the fallback of the server's sequences. */
  stats: RunningStats | null;
  sequences: SequenceMaps;
  /** The sync button shows only for a match with a video. */
  hasVideo: boolean;
  videoTimeOf: VideoTimeMapper;
  play(action: DecoratedAction): void;
  sync(action: DecoratedAction): void;
  /** Saves the action's clip. */
  exportClip(action: DecoratedAction): void;
  /** Actions whose clip is being cut and saved. */
  exportingIds: ReadonlySet<string>;
}
