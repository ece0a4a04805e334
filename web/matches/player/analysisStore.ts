import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';
import { isRecord } from '../../core/api/unwrap';
import { scoutTimeToSeconds } from '../scout/scoutTime';
import type {
  ActionSearchFilter,
  DecoratedAction,
  RotationCondition,
  ScoutPreview,
  ScoutSummary,
} from '../scout/types';
import {
  clampSetting,
  OVERLAY_DEFAULTS,
  OVERLAY_LIMITS,
  withOverlayGeometry,
  withOverlayHeight,
  withOverlayWidth,
  type OverlayGeometry,
} from './overlayGeometry';
import type { SyncPoint } from './videoTime';

export const ANALYSIS_STORAGE_KEY = 'rallyscope-analysis-storage';
export const ANALYSIS_STORAGE_VERSION = 9;

export interface TimelineMarkerGroups {
  playlist: boolean;
  setStart: boolean;
  timeouts: boolean;
  substitutions: boolean;
}

export const DEFAULT_TIMELINE_MARKER_GROUPS: Readonly<TimelineMarkerGroups> = {
  playlist: true,
  setStart: true,
  timeouts: false,
  substitutions: false,
};

export type ScoreboardPosition = 'left' | 'center' | 'right';
export type StatsAccumulationMode = 'match' | 'set';
export type DataPanelView = 'actions' | 'playlist';

/** Percent of the split; null until the user resizes it. */
export interface AnalysisPanelLayout {
  video: number;
  data: number;
}

/** What survives a restart. */
export interface SavedAnalysisState {
  /** Match id → the user's anchors, sorted by scout time. */
  manualSyncPoints: Record<string, SyncPoint[]>;
  /** Action id → video second for that action alone. */
  individualActionOverrides: Record<string, number>;
  playbackPaddingBefore: number;
  playbackPaddingAfter: number;
  statsAccumulationMode: StatsAccumulationMode;
  analysisPanelLayout: AnalysisPanelLayout | null;
  timelineMarkerGroups: TimelineMarkerGroups;
  scoreboardVisible: boolean;
  scoreboardPosition: ScoreboardPosition;
  scoreboardDetailed: boolean;
  dataPanelOverlayEnabled: boolean;
  dataPanelOverlayXPercent: number;
  dataPanelOverlayYPercent: number;
  /** The overlay's width. */
  dataPanelOverlaySizePercent: number;
  dataPanelOverlayHeightPercent: number;
  dataPanelOverlayOpacityPercent: number;
}

/** What lives only as long as the program runs. */
export interface SessionAnalysisState {
  analysisMatchId: string | null;
  syncPoints: SyncPoint[];
  /** Set id → the set's stored `video_sync_offset`. */
  initialOffsets: Record<string, number>;
  seekToTime: number | null;
  pauseRequested: boolean;
  currentVideoTime: number;
  /** Null: the primary scout file. */
  activeScoutId: string | null;
  /** Null: the first video. */
  activeVideoId: string | null;
  summary: ScoutSummary | null;
  preview: ScoutPreview | null;
  /** "stats", "players", "search" or a set id. */
  activeTabId: string;
  dataPanelView: DataPanelView;
  isFullscreen: boolean;
  /** Set id → expanded point ids. */
  expandedPointIds: Record<string, string[]>;
  /** Set id → every point id of the set. */
  pointIdsBySet: Record<string, string[]>;
  playlistMatchId: string | null;
  selectedActionIds: string[];
  searchResultsByMatch: Record<string, DecoratedAction[]>;
  searchFiltersByMatch: Record<string, ActionSearchFilter>;
  rotationConditionsByMatch: Record<string, RotationCondition[]>;
  isFilterModalOpen: boolean;
  isVideoUploadDialogOpen: boolean;
  /** 0–100 while an export runs. */
  exportProgress: number | null;
  currentExportJobId: string | null;
  /** The match the export belongs to: its playlist shows the progress, and a cancel goes to it. */
  currentExportMatchId: string | null;
}

export interface AnalysisActions {
  setSeekToTime(time: number | null): void;
  requestPause(): void;
  clearPauseRequest(): void;
  setCurrentVideoTime(time: number): void;
  addManualSyncPoint(matchId: string, point: SyncPoint): void;
  clearManualSyncPoints(matchId: string): void;
  /** The match's manual anchors and every per-action override. */
  clearMatchAlignment(matchId: string): void;
  /** Null removes the override. */
  setActionOverride(actionId: string, seconds: number | null): void;
  setInitialOffset(setId: string, seconds: number): void;
  /** Called when the screen opens a match; a new match starts from a clean player. */
  prepareForMatch(matchId: string): void;
  setSyncPoints(points: SyncPoint[]): void;
  setActiveScoutId(id: string | null): void;
  setActiveVideoId(id: string | null): void;
  setSummary(summary: ScoutSummary | null): void;
  setPreview(preview: ScoutPreview | null): void;
  setActiveTabId(id: string): void;
  setDataPanelView(view: DataPanelView): void;
  setFullscreen(on: boolean): void;
  setExpandedPointIds(setId: string, pointIds: string[]): void;
  setPointIdsBySet(setId: string, pointIds: string[]): void;
  togglePointExpanded(setId: string, pointId: string): void;
  /** Opens every point recorded for the set. */
  expandAllPoints(setId: string): void;
  collapseAllPoints(setId: string): void;
  setPlaylistMatchId(matchId: string | null): void;
  setSelectedActionIds(actionIds: string[]): void;
  /** A selection belongs to one match: choosing in another match starts a new one. */
  toggleActionSelection(matchId: string, actionId: string): void;
  /** Adds the actions (in their order, after what is selected) or removes them. */
  setActionsSelected(matchId: string, actionIds: readonly string[], selected: boolean): void;
  clearSelection(): void;
  setSearchResults(matchId: string, results: DecoratedAction[]): void;
  /** Forgets the match's results: no search has run. An empty list is kept apart: a search that found nothing. */
  clearSearchResults(matchId: string): void;
  setSearchFilters(matchId: string, filter: ActionSearchFilter): void;
  setRotationConditions(matchId: string, conditions: RotationCondition[]): void;
  setFilterModalOpen(open: boolean): void;
  setVideoUploadDialogOpen(open: boolean): void;
  setExportProgress(progress: number | null): void;
  setCurrentExportJobId(jobId: string | null): void;
  setCurrentExportMatchId(matchId: string | null): void;
  setPlaybackPaddingBefore(seconds: number): void;
  setPlaybackPaddingAfter(seconds: number): void;
  setStatsAccumulationMode(mode: StatsAccumulationMode): void;
  setAnalysisPanelLayout(layout: AnalysisPanelLayout | null): void;
  setTimelineMarkerGroup(key: keyof TimelineMarkerGroups, on: boolean): void;
  setScoreboardVisible(on: boolean): void;
  setScoreboardPosition(position: ScoreboardPosition): void;
  setScoreboardDetailed(on: boolean): void;
  setDataPanelOverlayEnabled(on: boolean): void;
  /** Non-finite fields keep their current values; the result is normalised. */
  setDataPanelOverlayGeometry(partial: Partial<OverlayGeometry>): void;
  /** Keeps the right edge when the overlay's centre is right of the middle. */
  setDataPanelOverlayWidth(width: number): void;
  setDataPanelOverlayHeight(height: number): void;
  setDataPanelOverlayOpacity(opacity: number): void;
}

export type AnalysisState = SavedAnalysisState & SessionAnalysisState & AnalysisActions;

export const DEFAULT_SAVED_ANALYSIS_STATE: Readonly<SavedAnalysisState> = {
  manualSyncPoints: {},
  individualActionOverrides: {},
  playbackPaddingBefore: 0,
  playbackPaddingAfter: 3,
  statsAccumulationMode: 'match',
  analysisPanelLayout: null,
  timelineMarkerGroups: DEFAULT_TIMELINE_MARKER_GROUPS,
  scoreboardVisible: true,
  scoreboardPosition: 'center',
  scoreboardDetailed: false,
  dataPanelOverlayEnabled: false,
  dataPanelOverlayXPercent: OVERLAY_DEFAULTS.x,
  dataPanelOverlayYPercent: OVERLAY_DEFAULTS.y,
  dataPanelOverlaySizePercent: OVERLAY_DEFAULTS.width,
  dataPanelOverlayHeightPercent: OVERLAY_DEFAULTS.height,
  dataPanelOverlayOpacityPercent: OVERLAY_DEFAULTS.opacity,
};

/** The per-match player state a newly opened match starts from. */
const MATCH_PLAYER_RESET = {
  activeTabId: 'stats',
  activeScoutId: null,
  activeVideoId: null,
  summary: null,
  preview: null,
  seekToTime: null,
  dataPanelView: 'actions',
  isFullscreen: false,
  pauseRequested: false,
  syncPoints: [],
  currentVideoTime: 0,
} as const satisfies Partial<SessionAnalysisState>;

export const INITIAL_SESSION_ANALYSIS_STATE: Readonly<SessionAnalysisState> = {
  ...MATCH_PLAYER_RESET,
  analysisMatchId: null,
  syncPoints: [],
  initialOffsets: {},
  expandedPointIds: {},
  pointIdsBySet: {},
  playlistMatchId: null,
  selectedActionIds: [],
  searchResultsByMatch: {},
  searchFiltersByMatch: {},
  rotationConditionsByMatch: {},
  isFilterModalOpen: false,
  isVideoUploadDialogOpen: false,
  exportProgress: null,
  currentExportJobId: null,
  currentExportMatchId: null,
};

const finiteNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** Sorted by scout seconds; the sort is stable, so equal times keep their order. */
export function sortedSyncPoints(points: readonly SyncPoint[]): SyncPoint[] {
  return [...points].sort((a, b) => scoutTimeToSeconds(a.localTimestamp) - scoutTimeToSeconds(b.localTimestamp));
}

/** The match's anchors with `point` in place of one at the same timestamp. */
export function withManualSyncPoint(points: readonly SyncPoint[], point: SyncPoint): SyncPoint[] {
  return sortedSyncPoints([...points.filter((other) => other.localTimestamp !== point.localTimestamp), point]);
}

function syncPointOf(value: unknown): SyncPoint | null {
  if (!isRecord(value) || typeof value.localTimestamp !== 'string' || !finiteNumber(value.videoOffsetSeconds)) return null;
  return { localTimestamp: value.localTimestamp, videoOffsetSeconds: value.videoOffsetSeconds };
}

function savedSyncPoints(value: unknown): Record<string, SyncPoint[]> {
  if (!isRecord(value)) return {};
  const byMatch: Record<string, SyncPoint[]> = {};
  for (const [matchId, points] of Object.entries(value)) {
    if (!Array.isArray(points)) continue;
    const valid = points.map(syncPointOf).filter((point): point is SyncPoint => point !== null);
    if (valid.length > 0) byMatch[matchId] = sortedSyncPoints(valid);
  }
  return byMatch;
}

function savedOverrides(value: unknown): Record<string, number> {
  if (!isRecord(value)) return {};
  return Object.fromEntries(Object.entries(value).filter((entry): entry is [string, number] => finiteNumber(entry[1])));
}

function savedLayout(value: unknown): AnalysisPanelLayout | null {
  if (!isRecord(value) || !finiteNumber(value.video) || !finiteNumber(value.data)) return null;
  return { video: value.video, data: value.data };
}

function savedMarkerGroups(value: unknown, version: number): TimelineMarkerGroups {
  // The layer set was settled in version 9; choices saved before it start over from the defaults.
  if (version < 9 || !isRecord(value)) return { ...DEFAULT_TIMELINE_MARKER_GROUPS };
  const groups = { ...DEFAULT_TIMELINE_MARKER_GROUPS };
  for (const key of Object.keys(groups) as (keyof TimelineMarkerGroups)[]) {
    const on = value[key];
    if (typeof on === 'boolean') groups[key] = on;
  }
  return groups;
}

function flag(value: unknown, fallback: boolean): boolean {
  return typeof value === 'boolean' ? value : fallback;
}

/** Seconds of video kept around an action: the stepper's range and increment. */
export const PADDING_BOUNDS = { min: 0, max: 20, step: 0.5 } as const;

/**
 * A padding as the store keeps it: on the half-second grid and at most the
 * maximum. A value that is not a finite number, or is negative, is unusable
 * and leaves `fallback` in place rather than jumping to an edge.
 */
export function paddingSetting(value: unknown, fallback: number): number {
  if (!finiteNumber(value) || value < PADDING_BOUNDS.min) return fallback;
  const onGrid = Math.round(value / PADDING_BOUNDS.step) * PADDING_BOUNDS.step;
  return Math.min(PADDING_BOUNDS.max, onGrid);
}

function oneOf<T extends string>(value: unknown, allowed: readonly T[], fallback: T): T {
  return allowed.includes(value as T) ? (value as T) : fallback;
}

/** The overlay's saved geometry and opacity, read from any older version. */
function savedOverlay(saved: Record<string, unknown>, version: number) {
  const storedWidth = finiteNumber(saved.dataPanelOverlaySizePercent)
    ? saved.dataPanelOverlaySizePercent
    : OVERLAY_DEFAULTS.width;
  const width = clampSetting(storedWidth, OVERLAY_DEFAULTS.width, ...OVERLAY_LIMITS.width);
  let x = finiteNumber(saved.dataPanelOverlayXPercent) ? saved.dataPanelOverlayXPercent : OVERLAY_DEFAULTS.x;
  // A panel wider than now allowed shrinks towards its right edge, where it was placed.
  if (storedWidth > OVERLAY_LIMITS.width[1]) x += storedWidth - width;
  // Before version 7 a panel could sit flush against the right edge; it comes back to the default column.
  if (version < 7 && Math.abs(x + width - 100) <= 1) x = Math.min(x, 70);
  const height = clampSetting(saved.dataPanelOverlayHeightPercent, OVERLAY_DEFAULTS.height, ...OVERLAY_LIMITS.height);
  return {
    dataPanelOverlayXPercent: clampSetting(x, OVERLAY_DEFAULTS.x, 0, 100 - width),
    dataPanelOverlayYPercent: clampSetting(saved.dataPanelOverlayYPercent, OVERLAY_DEFAULTS.y, 0, 100 - height),
    dataPanelOverlaySizePercent: width,
    dataPanelOverlayHeightPercent: height,
    dataPanelOverlayOpacityPercent: clampSetting(
      saved.dataPanelOverlayOpacityPercent,
      OVERLAY_DEFAULTS.opacity,
      ...OVERLAY_LIMITS.opacity,
    ),
  };
}

/** Saved state of any version (or none) as the current version: missing or unusable values take the defaults. */
export function migrateAnalysisStorage(persisted: unknown, version: number): SavedAnalysisState {
  const saved = isRecord(persisted) ? persisted : {};
  const defaults = DEFAULT_SAVED_ANALYSIS_STATE;
  return {
    manualSyncPoints: savedSyncPoints(saved.manualSyncPoints),
    individualActionOverrides: savedOverrides(saved.individualActionOverrides),
    playbackPaddingBefore: paddingSetting(saved.playbackPaddingBefore, defaults.playbackPaddingBefore),
    playbackPaddingAfter: paddingSetting(saved.playbackPaddingAfter, defaults.playbackPaddingAfter),
    statsAccumulationMode: oneOf(saved.statsAccumulationMode, ['match', 'set'], defaults.statsAccumulationMode),
    analysisPanelLayout: savedLayout(saved.analysisPanelLayout),
    timelineMarkerGroups: savedMarkerGroups(saved.timelineMarkerGroups, version),
    scoreboardVisible: flag(saved.scoreboardVisible, defaults.scoreboardVisible),
    scoreboardPosition: oneOf(saved.scoreboardPosition, ['left', 'center', 'right'], defaults.scoreboardPosition),
    scoreboardDetailed: flag(saved.scoreboardDetailed, defaults.scoreboardDetailed),
    dataPanelOverlayEnabled: flag(saved.dataPanelOverlayEnabled, defaults.dataPanelOverlayEnabled),
    ...savedOverlay(saved, version),
  };
}

/** The saved fields of the whole state, as written to local storage. */
export function savedAnalysisState(state: SavedAnalysisState): SavedAnalysisState {
  const saved = {} as Record<keyof SavedAnalysisState, unknown>;
  for (const key of Object.keys(DEFAULT_SAVED_ANALYSIS_STATE) as (keyof SavedAnalysisState)[]) saved[key] = state[key];
  return saved as SavedAnalysisState;
}

/** The overlay's geometry as the store holds it. */
export function overlayGeometryOf(state: SavedAnalysisState): OverlayGeometry {
  return {
    x: state.dataPanelOverlayXPercent,
    y: state.dataPanelOverlayYPercent,
    width: state.dataPanelOverlaySizePercent,
    height: state.dataPanelOverlayHeightPercent,
  };
}

function overlayFields(g: OverlayGeometry): Partial<SavedAnalysisState> {
  return {
    dataPanelOverlayXPercent: g.x,
    dataPanelOverlayYPercent: g.y,
    dataPanelOverlaySizePercent: g.width,
    dataPanelOverlayHeightPercent: g.height,
  };
}

/** The selection of `matchId`: empty when what is selected belongs to another match. */
function selectionOf(state: SessionAnalysisState, matchId: string): string[] {
  return state.playlistMatchId === matchId ? state.selectedActionIds : [];
}

/** `selected` with `actionIds` added after it (or taken out of it), each id at most once. */
export function withActionsSelected(selected: readonly string[], actionIds: readonly string[], on: boolean): string[] {
  if (!on) {
    const leaving = new Set(actionIds);
    return selected.filter((id) => !leaving.has(id));
  }
  const next = [...selected];
  const present = new Set(selected);
  for (const id of actionIds) {
    if (present.has(id)) continue;
    present.add(id);
    next.push(id);
  }
  return next;
}

function withoutKey<T>(record: Record<string, T>, key: string): Record<string, T> {
  if (!(key in record)) return record;
  const rest = { ...record };
  delete rest[key];
  return rest;
}

export const useAnalysisStore = create<AnalysisState>()(
  persist<AnalysisState, [], [], SavedAnalysisState>(
    (set) => ({
      ...DEFAULT_SAVED_ANALYSIS_STATE,
      ...INITIAL_SESSION_ANALYSIS_STATE,
      setSeekToTime: (time) => set({ seekToTime: finiteNumber(time) ? time : null }),
      requestPause: () => set({ pauseRequested: true }),
      clearPauseRequest: () => set({ pauseRequested: false }),
      setCurrentVideoTime: (time) => {
        if (finiteNumber(time)) set({ currentVideoTime: time });
      },
      addManualSyncPoint: (matchId, point) =>
        set((state) => ({
          manualSyncPoints: {
            ...state.manualSyncPoints,
            [matchId]: withManualSyncPoint(state.manualSyncPoints[matchId] ?? [], point),
          },
        })),
      clearManualSyncPoints: (matchId) =>
        set((state) => ({ manualSyncPoints: withoutKey(state.manualSyncPoints, matchId) })),
      // Overrides are keyed by action id alone, so they cannot be told apart by match.
      clearMatchAlignment: (matchId) =>
        set((state) => ({ manualSyncPoints: withoutKey(state.manualSyncPoints, matchId), individualActionOverrides: {} })),
      setActionOverride: (actionId, seconds) =>
        set((state) => ({
          individualActionOverrides: finiteNumber(seconds)
            ? { ...state.individualActionOverrides, [actionId]: seconds }
            : withoutKey(state.individualActionOverrides, actionId),
        })),
      setInitialOffset: (setId, seconds) =>
        set((state) => ({ initialOffsets: { ...state.initialOffsets, [setId]: seconds } })),
      prepareForMatch: (matchId) =>
        set((state) => (state.analysisMatchId === matchId ? state : { ...MATCH_PLAYER_RESET, analysisMatchId: matchId })),
      setSyncPoints: (points) => set({ syncPoints: points }),
      setActiveScoutId: (id) => set({ activeScoutId: id }),
      setActiveVideoId: (id) => set({ activeVideoId: id }),
      setSummary: (summary) => set({ summary }),
      setPreview: (preview) => set({ preview }),
      setActiveTabId: (id) => set({ activeTabId: id }),
      setDataPanelView: (view) => set({ dataPanelView: view }),
      setFullscreen: (on) => set({ isFullscreen: on }),
      setExpandedPointIds: (setId, pointIds) =>
        set((state) => ({ expandedPointIds: { ...state.expandedPointIds, [setId]: pointIds } })),
      setPointIdsBySet: (setId, pointIds) =>
        set((state) => ({ pointIdsBySet: { ...state.pointIdsBySet, [setId]: pointIds } })),
      togglePointExpanded: (setId, pointId) =>
        set((state) => {
          const open = state.expandedPointIds[setId] ?? [];
          const next = open.includes(pointId) ? open.filter((id) => id !== pointId) : [...open, pointId];
          return { expandedPointIds: { ...state.expandedPointIds, [setId]: next } };
        }),
      expandAllPoints: (setId) =>
        set((state) => ({ expandedPointIds: { ...state.expandedPointIds, [setId]: [...(state.pointIdsBySet[setId] ?? [])] } })),
      collapseAllPoints: (setId) => set((state) => ({ expandedPointIds: { ...state.expandedPointIds, [setId]: [] } })),
      setPlaylistMatchId: (matchId) => set({ playlistMatchId: matchId }),
      setSelectedActionIds: (actionIds) => set({ selectedActionIds: actionIds }),
      toggleActionSelection: (matchId, actionId) =>
        set((state) => {
          const current = selectionOf(state, matchId);
          return {
            playlistMatchId: matchId,
            selectedActionIds: withActionsSelected(current, [actionId], !current.includes(actionId)),
          };
        }),
      setActionsSelected: (matchId, actionIds, selected) =>
        set((state) => ({
          playlistMatchId: matchId,
          selectedActionIds: withActionsSelected(selectionOf(state, matchId), actionIds, selected),
        })),
      clearSelection: () => set({ selectedActionIds: [] }),
      setSearchResults: (matchId, results) =>
        set((state) => ({ searchResultsByMatch: { ...state.searchResultsByMatch, [matchId]: results } })),
      clearSearchResults: (matchId) =>
        set((state) => {
          if (!(matchId in state.searchResultsByMatch)) return state;
          const { [matchId]: _cleared, ...rest } = state.searchResultsByMatch;
          return { searchResultsByMatch: rest };
        }),
      setSearchFilters: (matchId, filter) =>
        set((state) => ({ searchFiltersByMatch: { ...state.searchFiltersByMatch, [matchId]: filter } })),
      setRotationConditions: (matchId, conditions) =>
        set((state) => ({ rotationConditionsByMatch: { ...state.rotationConditionsByMatch, [matchId]: conditions } })),
      setFilterModalOpen: (open) => set({ isFilterModalOpen: open }),
      setVideoUploadDialogOpen: (open) => set({ isVideoUploadDialogOpen: open }),
      setExportProgress: (progress) => set({ exportProgress: progress }),
      setCurrentExportJobId: (jobId) => set({ currentExportJobId: jobId }),
      setCurrentExportMatchId: (matchId) => set({ currentExportMatchId: matchId }),
      setPlaybackPaddingBefore: (seconds) =>
        set((state) => ({ playbackPaddingBefore: paddingSetting(seconds, state.playbackPaddingBefore) })),
      setPlaybackPaddingAfter: (seconds) =>
        set((state) => ({ playbackPaddingAfter: paddingSetting(seconds, state.playbackPaddingAfter) })),
      setStatsAccumulationMode: (mode) => set({ statsAccumulationMode: mode }),
      setAnalysisPanelLayout: (layout) => set({ analysisPanelLayout: layout }),
      setTimelineMarkerGroup: (key, on) =>
        set((state) => ({ timelineMarkerGroups: { ...state.timelineMarkerGroups, [key]: on } })),
      setScoreboardVisible: (on) => set({ scoreboardVisible: on }),
      setScoreboardPosition: (position) => set({ scoreboardPosition: position }),
      setScoreboardDetailed: (on) => set({ scoreboardDetailed: on }),
      setDataPanelOverlayEnabled: (on) => set({ dataPanelOverlayEnabled: on }),
      setDataPanelOverlayGeometry: (partial) =>
        set((state) => overlayFields(withOverlayGeometry(overlayGeometryOf(state), partial))),
      setDataPanelOverlayWidth: (width) =>
        set((state) => overlayFields(withOverlayWidth(overlayGeometryOf(state), width))),
      setDataPanelOverlayHeight: (height) =>
        set((state) => overlayFields(withOverlayHeight(overlayGeometryOf(state), height))),
      setDataPanelOverlayOpacity: (opacity) =>
        set({ dataPanelOverlayOpacityPercent: clampSetting(opacity, OVERLAY_DEFAULTS.opacity, ...OVERLAY_LIMITS.opacity) }),
    }),
    {
      name: ANALYSIS_STORAGE_KEY,
      version: ANALYSIS_STORAGE_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: savedAnalysisState,
      migrate: migrateAnalysisStorage,
      // Current-version data is checked too: a hand-edited or half-written value must not reach the player.
      merge: (persisted, current) =>
        persisted === undefined ? current : { ...current, ...migrateAnalysisStorage(persisted, ANALYSIS_STORAGE_VERSION) },
    },
  ),
);
