import type { SyncPoint } from '../player/videoTime';

/** How an action is aligned with the video: by its own override, by a manual anchor at or before it, or by the defaults. */
export type ActionSyncState = 'override' | 'anchored' | 'default';

export function actionSyncState(
  action: { id: string; local_timestamp: string },
  overrides: Readonly<Record<string, number>>,
  manualPoints: readonly SyncPoint[],
): ActionSyncState {
  if (Object.hasOwn(overrides, action.id)) return 'override';
  // Scout clocks share one format within a file, so their text orders like the time.
  return manualPoints.some((point) => point.localTimestamp <= action.local_timestamp) ? 'anchored' : 'default';
}

export const SYNC_MESSAGES = {
  propagated: 'Sync applied to this and remaining actions (Match-Wide)',
  isolated: 'Sync applied to this action only (Isolated)',
  reset: 'Sync reset to default',
  resetFailed: 'Failed to reset sync offset',
} as const;
