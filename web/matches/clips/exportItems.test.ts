import { describe, expect, it } from 'vitest';
import { buildExportItems, paddingValue } from './exportItems';

const actions = (...times: number[]) => times.map((videoTime, i) => ({ id: `a${i + 1}`, videoTime }));
const timeOf = (action: { videoTime: number }) => action.videoTime;

describe('padding values', () => {
  it.each([
    [2.5, 2.5],
    [0, 0],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
    [undefined, 0],
    ['3', 0],
  ])('%s counts as %s', (value, expected) => {
    expect(paddingValue(value)).toBe(expected);
  });
});

describe('export items', () => {
  it('carry each action with its video time and the paddings, in playlist order', () => {
    expect(buildExportItems(actions(12.5, 40), timeOf, 1.5, Number.NaN)).toEqual({
      ok: true,
      items: [
        { action_id: 'a1', video_time: 12.5, padding: { before_seconds: 1.5, after_seconds: 0 } },
        { action_id: 'a2', video_time: 40, padding: { before_seconds: 1.5, after_seconds: 0 } },
      ],
    });
  });

  it.each([
    ['2 of 5 without a position', actions(1, Number.NaN, 3, Number.POSITIVE_INFINITY, 5),
      "Can't export this playlist — 2 of 5 clips have no valid video position. Try re-syncing them."],
    ['1 of 2', actions(Number.NEGATIVE_INFINITY, 3),
      "Can't export this playlist — 1 of 2 clips have no valid video position. Try re-syncing them."],
    ['none with a position', actions(Number.NaN, Number.NaN),
      "Can't export this playlist — none of its clips have a valid video position. Try re-syncing them."],
    ['an empty playlist', actions(), "Couldn't prepare this playlist for export."],
  ])('are refused for %s', (_case, list, message) => {
    expect(buildExportItems(list, timeOf, 0, 3)).toEqual({ ok: false, message });
  });

  it('are refused when a video time cannot be worked out at all', () => {
    const broken = () => {
      throw new TypeError('no sets loaded');
    };
    expect(buildExportItems(actions(1), broken, 0, 3)).toEqual({ ok: false, message: "Couldn't prepare this playlist for export." });
  });
});
