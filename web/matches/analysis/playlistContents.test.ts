import { describe, expect, it } from 'vitest';
import type { VideoTimeMapper } from '../player/hooks/useVideoTimeMapper';
import { toVideoTime } from '../player/videoTime';
import type { ScoutAction } from '../scout/types';
import {
  capturedIds,
  comparePlaylistOrder,
  playlistActions,
  playlistSeekTime,
  playlistVideoTime,
  selectionOfMatch,
} from './playlistContents';

function action(id: string, parserId: string | null | undefined, localTimestamp: string, setId = 'set-1'): ScoutAction {
  return {
    id,
    point_id: 'p1',
    point: { set_id: setId },
    team: 'home',
    player_number: 7,
    skill: 'attack',
    local_timestamp: localTimestamp,
    parser_id: parserId,
    action_index: 0,
  };
}

describe('playlist order', () => {
  it.each([
    ['parser numbers, not their text', action('a', '10', '00.01.00'), action('b', '9', '00.02.00'), 1],
    ['parser numbers over an earlier clock', action('a', '2', '00.09.00'), action('b', '3', '00.01.00'), -1],
    ['parser numbers with blanks around them', action('a', ' 4 ', '00.09.00'), action('b', '12', '00.01.00'), -1],
    ['the clock as text when one has no parser number', action('a', null, '00.02.00'), action('b', '1', '00.10.00'), -1],
    ['the clock as text when a parser id does not read as a number', action('a', 'x7', '00.05.00'), action('b', '1', '00.04.00'), 1],
    ['the clock as text, not as time ("9" after "10")', action('a', '', '9.00.00'), action('b', '', '10.00.00'), 1],
    ['equal clocks without parser numbers', action('a', undefined, '00.03.00'), action('b', undefined, '00.03.00'), 0],
  ])('compares %s', (_case, a, b, sign) => {
    expect(Math.sign(comparePlaylistOrder(a, b))).toBe(sign);
    expect(Math.sign(comparePlaylistOrder(b, a))).toBe(-sign || 0);
  });

  it('lists the captured actions of the match in scouted order and drops ids the match no longer has', () => {
    const actions = [action('a1', '1', '00.00.01'), action('a2', '2', '00.00.02'), action('a3', '3', '00.00.03'), action('a4', '4', '00.00.04')];
    // Ticked in another order than they were played.
    expect(playlistActions(actions, ['a4', 'gone', 'a1', 'a3']).map((a) => a.id)).toEqual(['a1', 'a3', 'a4']);
    expect(playlistActions(actions, [])).toEqual([]);
  });
});

describe('capturing the selection', () => {
  const selection = { playlistMatchId: 'm1', selectedActionIds: ['a2', 'a1'] };

  it("takes the selection of this match only; another match's selection gives an empty playlist", () => {
    expect(selectionOfMatch(selection, 'm1')).toEqual(['a2', 'a1']);
    expect(selectionOfMatch(selection, 'm2')).toEqual([]);
    expect(selectionOfMatch({ playlistMatchId: null, selectedActionIds: [] }, 'm1')).toEqual([]);
  });

  it.each([
    ['waits while the actions load', null, false, ['a1'], null],
    ['takes the selection once they have loaded', null, true, ['a1', 'a2'], ['a1', 'a2']],
    ['takes an empty selection as an empty playlist', null, true, [], []],
    ['keeps an un-ticked action listed', ['a1', 'a2'], true, ['a2'], ['a1', 'a2']],
    ['leaves out a newly ticked action until opened again', ['a1'], true, ['a1', 'a3'], ['a1']],
    ['keeps the capture when the actions load again', ['a1'], false, [], ['a1']],
  ])('%s', (_case, captured, loaded, current, expected) => {
    expect(capturedIds(captured, loaded, current)).toEqual(expected);
  });

  it('copies the selection, so a later tick does not reach into the playlist', () => {
    const ids = ['a1'];
    const taken = capturedIds(null, true, ids);
    ids.push('a2');
    expect(taken).toEqual(['a1']);
  });
});

describe('video time of a playlist action', () => {
  // The player's own mapping: no anchors, each set's stored offset, per-action overrides.
  const offsets: Record<string, number> = { 'set-1': 30, 'set-2': 100 };
  const overrides = { over: 812.5, zero: 0 };
  const videoTimeOf: VideoTimeMapper = (timestamp, setId, actionId) =>
    toVideoTime(timestamp, { auto: [], manual: [], setOffset: (setId && offsets[setId]) || 0, overrides }, actionId);

  it.each([
    ['adds its set\'s offset to the scout clock', action('a', '1', '00.10.00'), 630],
    ['takes the other set\'s offset', action('a', '1', '00.10.00', 'set-2'), 700],
    ['takes its own override', action('over', '1', '00.10.00'), 812.5],
    ['ignores an override of exactly 0', action('zero', '1', '00.10.00'), 630],
    ['is 0 without a scout time', action('a', '1', ''), 0],
    ['is 0 with a blank scout time', action('a', '1', '   '), 0],
    ['is 0 without a scout time even with an override', action('over', '1', ''), 0],
  ])('%s', (_case, playlistAction, seconds) => {
    expect(playlistVideoTime(playlistAction, videoTimeOf)).toBe(seconds);
  });

  it.each([
    [630, 0, 630],
    [630, 2.5, 627.5],
    [1, 3, 0],
    [630, Number.NaN, 630],
  ])('at %s s with %s s before, stepping to it starts at %s s', (videoTime, before, start) => {
    expect(playlistSeekTime(videoTime, before)).toBe(start);
  });
});
