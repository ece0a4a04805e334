import type { MatchTabRequest } from '../../core/shell/workspaceStore';
import { tabKey } from '../../core/shell/workspaceStore';
import { useAnalysisStore, type SessionAnalysisState } from '../../matches/player/analysisStore';

/**
 * The analysis state that belongs to one match's screen: its player, its
 * panel's view and choices. The rest is either shared on purpose (the
 * playlist selection, exports, saved settings) or already kept per match or
 * per set.
 */
const SCREEN_FIELDS = [
  'analysisMatchId',
  'activeTabId',
  'activeScoutId',
  'activeVideoId',
  'summary',
  'preview',
  'dataPanelView',
  'isFullscreen',
  'syncPoints',
  'currentVideoTime',
  'isFilterModalOpen',
  'isVideoUploadDialogOpen',
] as const satisfies readonly (keyof SessionAnalysisState)[];

export type ScreenAnalysisState = Pick<SessionAnalysisState, (typeof SCREEN_FIELDS)[number]>;

export function screenStateOf(state: SessionAnalysisState): ScreenAnalysisState {
  const picked = {} as Record<(typeof SCREEN_FIELDS)[number], unknown>;
  for (const field of SCREEN_FIELDS) picked[field] = state[field];
  return picked as ScreenAnalysisState;
}

type AnalysisStoreApi = Pick<typeof useAnalysisStore, 'getState' | 'setState'>;

/**
 * The one analysis state shared by several video tabs. Every video tab stays
 * mounted with its own screen, but the store holds one screen's state at a
 * time: the owner's. A tab coming forward is handed the store, its own state
 * put back as it left it, while the previous owner's is put aside.
 *
 * A hand-over must happen while neither tab is listening to the store (both
 * hidden), or the hidden one would redraw itself from another match's state.
 */
export class VideoTabStates {
  private ownerKey: string | null = null;
  private readonly saved = new Map<string, ScreenAnalysisState>();
  private readonly listeners = new Set<() => void>();

  constructor(private readonly store: AnalysisStoreApi = useAnalysisStore) {}

  /** The key of the video tab whose state the store holds. */
  readonly owner = (): string | null => this.ownerKey;

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /**
   * Gives the store to `tab`: its state from when it last had it, else a
   * fresh start on the file and video it was opened with (unless the store
   * already shows its match, as after a visit to the match's own page).
   */
  handOver(tab: MatchTabRequest): void {
    const key = tabKey(tab);
    if (this.ownerKey === key) return;
    const state = this.store.getState();
    if (this.ownerKey !== null) this.saved.set(this.ownerKey, screenStateOf(state));
    this.ownerKey = key;
    const own = this.saved.get(key);
    if (own) {
      // A seek or pause asked of the previous screen is not this one's.
      this.store.setState({ ...own, seekToTime: null, pauseRequested: false });
    } else if (state.analysisMatchId !== tab.matchId) {
      state.prepareForMatch(tab.matchId);
      this.store.setState({
        activeScoutId: tab.scoutFileId ?? null,
        activeVideoId: tab.videoId ?? null,
        isFilterModalOpen: false,
        isVideoUploadDialogOpen: false,
      });
    }
    this.notify();
  }

  /** Drops what was put aside for tabs no longer open; a closed owner leaves the store to nobody. */
  forgetClosed(openKeys: ReadonlySet<string>): void {
    for (const key of this.saved.keys()) if (!openKeys.has(key)) this.saved.delete(key);
    if (this.ownerKey !== null && !openKeys.has(this.ownerKey)) {
      this.ownerKey = null;
      this.notify();
    }
  }

  private notify() {
    for (const listener of this.listeners) listener();
  }
}
