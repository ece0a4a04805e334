import { beforeEach, describe, expect, it } from 'vitest';
import {
  ANALYSIS_STORAGE_KEY,
  DEFAULT_SAVED_ANALYSIS_STATE,
  DEFAULT_TIMELINE_MARKER_GROUPS,
  INITIAL_SESSION_ANALYSIS_STATE,
  migrateAnalysisStorage,
  paddingSetting,
  useAnalysisStore,
  type SavedAnalysisState,
} from './analysisStore';
import type { DecoratedAction } from '../scout/types';

const store = () => useAnalysisStore.getState();

function stored(): { state: Record<string, unknown>; version: number } {
  return JSON.parse(window.localStorage.getItem(ANALYSIS_STORAGE_KEY) ?? 'null');
}

function overlay(state: SavedAnalysisState) {
  return {
    x: state.dataPanelOverlayXPercent,
    y: state.dataPanelOverlayYPercent,
    width: state.dataPanelOverlaySizePercent,
    height: state.dataPanelOverlayHeightPercent,
    opacity: state.dataPanelOverlayOpacityPercent,
  };
}

beforeEach(() => {
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
  window.localStorage.clear();
});

describe('saved analysis state migration', () => {
  it('gives every default for nothing saved', () => {
    expect(migrateAnalysisStorage(undefined, 0)).toEqual(DEFAULT_SAVED_ANALYSIS_STATE);
    expect(migrateAnalysisStorage('junk', 9)).toEqual(DEFAULT_SAVED_ANALYSIS_STATE);
  });

  it.each([
    [1, DEFAULT_TIMELINE_MARKER_GROUPS],
    [6, DEFAULT_TIMELINE_MARKER_GROUPS],
    [8, DEFAULT_TIMELINE_MARKER_GROUPS],
    [9, { playlist: false, setStart: true, timeouts: true, substitutions: false }],
  ])('marker layers saved by version %d', (version, groups) => {
    const saved = { timelineMarkerGroups: { playlist: false, timeouts: true, substitutions: 'yes', extra: true } };
    expect(migrateAnalysisStorage(saved, version).timelineMarkerGroups).toEqual(groups);
  });

  it.each([
    ['v1: a panel wider than allowed keeps its right edge', 1, { dataPanelOverlayXPercent: 10, dataPanelOverlaySizePercent: 40 }, { x: 20, width: 30 }],
    ['v6: a panel flush right is limited to x 70', 6, { dataPanelOverlayXPercent: 76, dataPanelOverlaySizePercent: 24 }, { x: 70, width: 24 }],
    ['v6: within 1 of the right edge counts as flush', 6, { dataPanelOverlayXPercent: 75.5, dataPanelOverlaySizePercent: 24 }, { x: 70, width: 24 }],
    ['v6: a wide panel flush right shrinks, then is limited', 6, { dataPanelOverlayXPercent: 50, dataPanelOverlaySizePercent: 50 }, { x: 70, width: 30 }],
    ['v6: a panel away from the edge stays', 6, { dataPanelOverlayXPercent: 60, dataPanelOverlaySizePercent: 24 }, { x: 60, width: 24 }],
    ['v7: a panel flush right stays', 7, { dataPanelOverlayXPercent: 76, dataPanelOverlaySizePercent: 24 }, { x: 76, width: 24 }],
    ['v8: a narrow panel grows to the minimum in place', 8, { dataPanelOverlayXPercent: 10, dataPanelOverlaySizePercent: 12 }, { x: 10, width: 20 }],
    ['v9: a wide panel keeps its right edge', 9, { dataPanelOverlayXPercent: 60, dataPanelOverlaySizePercent: 35 }, { x: 65, width: 30 }],
  ])('%s', (_case, version, saved, expected) => {
    expect(overlay(migrateAnalysisStorage(saved, version))).toMatchObject(expected);
  });

  it('clamps the overlay and gives non-finite or missing values the defaults', () => {
    const saved = {
      dataPanelOverlayXPercent: null,
      dataPanelOverlayYPercent: 'top',
      dataPanelOverlaySizePercent: Number.NaN,
      dataPanelOverlayHeightPercent: 200,
      dataPanelOverlayOpacityPercent: 5,
    };
    expect(overlay(migrateAnalysisStorage(saved, 8))).toEqual({ x: 70, y: 4, width: 24, height: 92, opacity: 30 });
    expect(overlay(migrateAnalysisStorage({ dataPanelOverlayYPercent: 50 }, 9))).toEqual({
      x: 70,
      y: 18,
      width: 24,
      height: 82,
      opacity: 92,
    });
  });

  it('keeps usable values and drops broken ones', () => {
    const saved = {
      manualSyncPoints: {
        m1: [
          { localTimestamp: '00.20.00', videoOffsetSeconds: 900 },
          { localTimestamp: '00.10.00', videoOffsetSeconds: 700 },
          { localTimestamp: '00.15.00', videoOffsetSeconds: 'soon' },
        ],
        m2: 'none',
        m3: [],
      },
      individualActionOverrides: { a1: 12.5, a2: null, a3: '4' },
      playbackPaddingBefore: 2,
      playbackPaddingAfter: -1,
      statsAccumulationMode: 'set',
      analysisPanelLayout: { video: 65, data: 35 },
      scoreboardVisible: false,
      scoreboardPosition: 'top',
      scoreboardDetailed: 1,
      dataPanelOverlayEnabled: true,
    };
    expect(migrateAnalysisStorage(saved, 5)).toMatchObject({
      manualSyncPoints: {
        m1: [
          { localTimestamp: '00.10.00', videoOffsetSeconds: 700 },
          { localTimestamp: '00.20.00', videoOffsetSeconds: 900 },
        ],
      },
      individualActionOverrides: { a1: 12.5 },
      playbackPaddingBefore: 2,
      playbackPaddingAfter: 3,
      statsAccumulationMode: 'set',
      analysisPanelLayout: { video: 65, data: 35 },
      scoreboardVisible: false,
      scoreboardPosition: 'center',
      scoreboardDetailed: false,
      dataPanelOverlayEnabled: true,
    });
    expect(migrateAnalysisStorage({ analysisPanelLayout: { video: 60 } }, 9).analysisPanelLayout).toBeNull();
  });
});

describe('analysis store persistence', () => {
  it('saves only the saved fields under version 9', () => {
    store().setScoreboardPosition('left');
    store().setCurrentVideoTime(12);
    store().addManualSyncPoint('m1', { localTimestamp: '00.10.00', videoOffsetSeconds: 700 });
    const saved = stored();
    expect(saved.version).toBe(9);
    expect(Object.keys(saved.state).sort()).toEqual(Object.keys(DEFAULT_SAVED_ANALYSIS_STATE).sort());
    expect(saved.state).toMatchObject({
      scoreboardPosition: 'left',
      manualSyncPoints: { m1: [{ localTimestamp: '00.10.00', videoOffsetSeconds: 700 }] },
    });
  });

  it.each([
    ['an older version, migrated', 6, { x: 70, width: 24 }, DEFAULT_TIMELINE_MARKER_GROUPS],
    ['the current version, checked', 9, { x: 76, width: 24 }, { ...DEFAULT_TIMELINE_MARKER_GROUPS, timeouts: true }],
  ])('loads %s', async (_case, version, geometry, groups) => {
    const state = { dataPanelOverlayXPercent: 76, dataPanelOverlaySizePercent: 24, timelineMarkerGroups: { timeouts: true } };
    window.localStorage.setItem(ANALYSIS_STORAGE_KEY, JSON.stringify({ state, version }));
    await useAnalysisStore.persist.rehydrate();
    expect(overlay(store())).toMatchObject(geometry);
    expect(store().timelineMarkerGroups).toEqual(groups);
  });
});

describe('analysis store operations', () => {
  it('replaces a manual point at the same timestamp and keeps them sorted by scout time', () => {
    store().addManualSyncPoint('m1', { localTimestamp: '00.20.00', videoOffsetSeconds: 900 });
    store().addManualSyncPoint('m1', { localTimestamp: '00.10.00', videoOffsetSeconds: 700 });
    store().addManualSyncPoint('m1', { localTimestamp: '00.20.00', videoOffsetSeconds: 950 });
    store().addManualSyncPoint('m2', { localTimestamp: '00.05.00', videoOffsetSeconds: 1 });
    expect(store().manualSyncPoints.m1).toEqual([
      { localTimestamp: '00.10.00', videoOffsetSeconds: 700 },
      { localTimestamp: '00.20.00', videoOffsetSeconds: 950 },
    ]);
    store().clearManualSyncPoints('m1');
    expect(store().manualSyncPoints).toEqual({ m2: [{ localTimestamp: '00.05.00', videoOffsetSeconds: 1 }] });
  });

  it("clears a match's alignment: its manual points and every override", () => {
    store().addManualSyncPoint('m1', { localTimestamp: '00.10.00', videoOffsetSeconds: 700 });
    store().addManualSyncPoint('m2', { localTimestamp: '00.10.00', videoOffsetSeconds: 5 });
    store().setActionOverride('a1', 10);
    store().setActionOverride('a2', 20);
    store().setActionOverride('a2', null);
    expect(store().individualActionOverrides).toEqual({ a1: 10 });
    store().clearMatchAlignment('m1');
    expect(store().manualSyncPoints).toEqual({ m2: [{ localTimestamp: '00.10.00', videoOffsetSeconds: 5 }] });
    expect(store().individualActionOverrides).toEqual({});
  });

  it('prepares for a new match once, and not again for the same one', () => {
    store().prepareForMatch('m1');
    store().setActiveTabId('set-1');
    store().setActiveScoutId('s2');
    store().setActiveVideoId('v2');
    store().setSummary({ home_team: 'A' });
    store().setPreview({ venue: 'Hall' });
    store().setSeekToTime(42);
    store().setDataPanelView('playlist');
    store().setFullscreen(true);
    store().requestPause();
    store().setSyncPoints([{ localTimestamp: '00.01.00', videoOffsetSeconds: 3 }]);
    store().setCurrentVideoTime(99);
    store().setInitialOffset('set-1', 30);
    const before = store();
    store().prepareForMatch('m1');
    expect(store()).toBe(before);

    store().prepareForMatch('m2');
    expect(store()).toMatchObject({
      analysisMatchId: 'm2',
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
      initialOffsets: { 'set-1': 30 },
    });
  });

  it.each([
    [12.5, 12.5],
    [0, 0],
    [Number.NaN, null],
    [Number.POSITIVE_INFINITY, null],
    [null, null],
  ])('stores a seek request of %s as %s', (time, expected) => {
    store().setSeekToTime(time);
    expect(store().seekToTime).toBe(expected);
  });

  it('keeps paddings finite and not negative', () => {
    store().setPlaybackPaddingBefore(2);
    store().setPlaybackPaddingBefore(Number.NaN);
    store().setPlaybackPaddingAfter(-4);
    expect([store().playbackPaddingBefore, store().playbackPaddingAfter]).toEqual([2, 3]);
  });

  it('holds paddings within 0–20 s on the half-second grid', () => {
    store().setPlaybackPaddingBefore(25);
    store().setPlaybackPaddingAfter(1.3);
    expect([store().playbackPaddingBefore, store().playbackPaddingAfter]).toEqual([20, 1.5]);
  });

  it('normalises every overlay change', () => {
    store().setDataPanelOverlayGeometry({ x: 95, y: Number.NaN });
    expect(overlay(store())).toEqual({ x: 76, y: 4, width: 24, height: 82, opacity: 92 });
    store().setDataPanelOverlayWidth(30);
    expect(overlay(store())).toMatchObject({ x: 70, width: 30 });
    store().setDataPanelOverlayHeight(Number.NaN);
    store().setDataPanelOverlayGeometry({ y: 50 });
    store().setDataPanelOverlayHeight(90);
    expect(overlay(store())).toMatchObject({ y: 10, height: 90 });
    store().setDataPanelOverlayOpacity(10);
    expect(store().dataPanelOverlayOpacityPercent).toBe(30);
    store().setDataPanelOverlayOpacity(Number.NaN);
    expect(store().dataPanelOverlayOpacityPercent).toBe(92);
  });

  it('switches one marker layer at a time', () => {
    store().setTimelineMarkerGroup('timeouts', true);
    store().setTimelineMarkerGroup('playlist', false);
    expect(store().timelineMarkerGroups).toEqual({ playlist: false, setStart: true, timeouts: true, substitutions: false });
  });
});

describe('points and selection of the timeline', () => {
  it('opens and closes single points, then all points recorded for a set', () => {
    store().setPointIdsBySet('s1', ['p1', 'p2', 'p3']);
    store().togglePointExpanded('s1', 'p2');
    store().togglePointExpanded('s1', 'p3');
    store().togglePointExpanded('s1', 'p2');
    expect(store().expandedPointIds).toEqual({ s1: ['p3'] });
    store().expandAllPoints('s1');
    expect(store().expandedPointIds.s1).toEqual(['p1', 'p2', 'p3']);
    store().togglePointExpanded('s2', 'q1');
    store().collapseAllPoints('s1');
    expect(store().expandedPointIds).toEqual({ s1: [], s2: ['q1'] });
    store().expandAllPoints('unknown');
    expect(store().expandedPointIds.unknown).toEqual([]);
  });

  it('toggles actions in the order they were chosen, within one match', () => {
    store().toggleActionSelection('m1', 'a2');
    store().toggleActionSelection('m1', 'a1');
    expect([store().playlistMatchId, store().selectedActionIds]).toEqual(['m1', ['a2', 'a1']]);
    store().toggleActionSelection('m1', 'a2');
    expect(store().selectedActionIds).toEqual(['a1']);
    // A choice in another match starts a new selection.
    store().toggleActionSelection('m2', 'b1');
    expect([store().playlistMatchId, store().selectedActionIds]).toEqual(['m2', ['b1']]);
  });

  it.each<[string, string[], string[], boolean, string[]]>([
    ['selects a whole point after what is chosen', ['x'], ['a1', 'a2'], true, ['x', 'a1', 'a2']],
    ['keeps each action once', ['a2'], ['a1', 'a2', 'a3'], true, ['a2', 'a1', 'a3']],
    ['deselects a whole point', ['a1', 'x', 'a2'], ['a1', 'a2'], false, ['x']],
    ['deselecting what is not chosen changes nothing', ['x'], ['a1'], false, ['x']],
  ])('%s', (_case, before, point, selected, after) => {
    store().setPlaylistMatchId('m1');
    store().setSelectedActionIds(before);
    store().setActionsSelected('m1', point, selected);
    expect(store().selectedActionIds).toEqual(after);
  });

  it('drops another match\'s selection when a point is selected', () => {
    store().setActionsSelected('m1', ['a1'], true);
    store().setActionsSelected('m2', ['b1', 'b2'], true);
    expect([store().playlistMatchId, store().selectedActionIds]).toEqual(['m2', ['b1', 'b2']]);
    store().clearSelection();
    expect(store().selectedActionIds).toEqual([]);
  });
});

describe('search results', () => {
  it('keep a search that found nothing apart from no search, and clear one match at a time', () => {
    const found = [{ id: 'a1' }] as DecoratedAction[];
    store().setSearchResults('m1', []);
    store().setSearchResults('m2', found);
    expect(store().searchResultsByMatch).toEqual({ m1: [], m2: found });

    store().clearSearchResults('m2');
    expect(store().searchResultsByMatch).toEqual({ m1: [] });
    store().clearSearchResults('m1');
    expect('m1' in store().searchResultsByMatch).toBe(false);
    // Clearing what is not there changes nothing, not even the record itself.
    const before = store().searchResultsByMatch;
    store().clearSearchResults('m3');
    expect(store().searchResultsByMatch).toBe(before);
  });
});

describe('padding setting', () => {
  it.each([
    [0, 3, 0],
    [2.5, 3, 2.5],
    [20, 3, 20],
    [20.5, 3, 20],
    [1000, 3, 20],
    [1.2, 3, 1],
    [1.3, 3, 1.5],
    [-0.5, 3, 3],
    [Number.NaN, 2, 2],
    [Number.POSITIVE_INFINITY, 2, 2],
    ['4', 2, 2],
    [null, 0, 0],
  ])('%s with fallback %s is kept as %s', (value, fallback, expected) => {
    expect(paddingSetting(value, fallback)).toBe(expected);
  });

  it('reads a saved padding beyond the maximum as the maximum', () => {
    expect(migrateAnalysisStorage({ playbackPaddingBefore: 45, playbackPaddingAfter: 7.25 }, 9)).toMatchObject({
      playbackPaddingBefore: 20,
      playbackPaddingAfter: 7.5,
    });
  });
});
