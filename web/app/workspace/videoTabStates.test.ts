import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { MatchTabRequest } from '../../core/shell/workspaceStore';
import { DEFAULT_SAVED_ANALYSIS_STATE, INITIAL_SESSION_ANALYSIS_STATE, useAnalysisStore } from '../../matches/player/analysisStore';
import type { ScoutSummary } from '../../matches/scout/types';
import { screenStateOf, VideoTabStates } from './videoTabStates';

const video = (matchId: string, choice: Partial<MatchTabRequest> = {}): MatchTabRequest => ({
  type: 'video',
  matchId,
  label: `${matchId} home – ${matchId} away`,
  ...choice,
});
const store = () => useAnalysisStore.getState();

beforeEach(() => {
  useAnalysisStore.setState({ ...DEFAULT_SAVED_ANALYSIS_STATE, ...INITIAL_SESSION_ANALYSIS_STATE });
});

describe('handing the analysis state between video tabs', () => {
  it('starts a tab seen for the first time on its match, with the file and video it was opened with', () => {
    store().setActiveTabId('players');
    store().setFilterModalOpen(true);
    const states = new VideoTabStates();
    states.handOver(video('m1', { scoutFileId: 's2', videoId: 'v2' }));
    expect(states.owner()).toBe('video:m1');
    expect(store()).toMatchObject({
      analysisMatchId: 'm1',
      activeScoutId: 's2',
      activeVideoId: 'v2',
      activeTabId: 'stats',
      isFilterModalOpen: false,
    });
    states.handOver(video('m2'));
    expect(store()).toMatchObject({ analysisMatchId: 'm2', activeScoutId: null, activeVideoId: null });
  });

  it("gives each tab back its own state, and drops a seek or pause asked of the other's screen", () => {
    const states = new VideoTabStates();
    const summary = { home_team: 'Lago Como' } as unknown as ScoutSummary;
    states.handOver(video('m1'));
    store().setActiveTabId('set-3');
    store().setActiveScoutId('s1');
    store().setSummary(summary);
    store().setDataPanelView('playlist');
    store().setSyncPoints([{ localTimestamp: '18.02.10', videoOffsetSeconds: 12 }]);
    const first = screenStateOf(store());

    states.handOver(video('m2'));
    expect(store()).toMatchObject({ analysisMatchId: 'm2', activeTabId: 'stats', activeScoutId: null, summary: null, syncPoints: [] });
    store().setActiveTabId('players');
    store().setSeekToTime(40);
    store().requestPause();

    states.handOver(video('m1'));
    expect(screenStateOf(store())).toEqual(first);
    expect(store().summary).toBe(summary);
    expect(store()).toMatchObject({ seekToTime: null, pauseRequested: false });

    states.handOver(video('m2'));
    expect(store()).toMatchObject({ analysisMatchId: 'm2', activeTabId: 'players' });
  });

  it('keeps what the store holds when it already shows the tab’s match', () => {
    store().prepareForMatch('m1');
    store().setActiveScoutId('s9');
    const states = new VideoTabStates();
    states.handOver(video('m1', { scoutFileId: 's1' }));
    expect(store()).toMatchObject({ analysisMatchId: 'm1', activeScoutId: 's9' });
  });

  it('changes nothing for the tab that already owns the state', () => {
    const states = new VideoTabStates();
    states.handOver(video('m1'));
    store().setActiveTabId('players');
    const listener = vi.fn();
    states.subscribe(listener);
    states.handOver(video('m1', { scoutFileId: 'other' }));
    expect(store()).toMatchObject({ activeTabId: 'players', activeScoutId: null });
    expect(listener).not.toHaveBeenCalled();
  });

  it('forgets closed tabs: a closed owner leaves the state to nobody, a tab opened again starts afresh', () => {
    const states = new VideoTabStates();
    const listener = vi.fn();
    states.subscribe(listener);
    states.handOver(video('m1'));
    store().setActiveTabId('players');
    states.handOver(video('m2'));
    store().setActiveTabId('search');
    expect(listener).toHaveBeenCalledTimes(2);

    states.forgetClosed(new Set(['analytics', 'video:m1']));
    expect(states.owner()).toBeNull();
    expect(listener).toHaveBeenCalledTimes(3);
    // The closed owner's state is not put aside for it.
    states.handOver(video('m1'));
    expect(store().activeTabId).toBe('players');

    states.forgetClosed(new Set(['analytics']));
    states.forgetClosed(new Set(['analytics', 'video:m1', 'video:m2']));
    states.handOver(video('m2'));
    expect(store()).toMatchObject({ analysisMatchId: 'm2', activeTabId: 'stats' });
    states.handOver(video('m1'));
    expect(store()).toMatchObject({ analysisMatchId: 'm1', activeTabId: 'stats' });
  });
});
