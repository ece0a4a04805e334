import { describe, expect, it } from 'vitest';
import { listWithNewVideo } from './videoUploaded';

describe('cached lists after a video upload', () => {
  it.each([
    ['a bare list', [{ id: 'm1', video_count: 1 }, { id: 'm2', video_count: 1 }], [{ id: 'm1', video_count: 2 }, { id: 'm2', video_count: 1 }]],
    ['a paged list', { items: [{ id: 'm1' }], total: 9 }, { items: [{ id: 'm1', video_count: 1 }], total: 9 }],
    ['a match counted by its videos', [{ id: 'm1', videos: [{ id: 'v1' }] }], [{ id: 'm1', videos: [{ id: 'v1' }], video_count: 2 }]],
    ['uploads in progress', [{ match_id: 'm1', percentage: 40 }], [{ match_id: 'm1', percentage: 40 }]],
    ['something else', { total: 3 }, { total: 3 }],
  ])('count the new video in %s', (_case, data, expected) => {
    expect(listWithNewVideo(data, 'm1')).toEqual(expected);
  });

  it('leave a list without the match as it was', () => {
    const list = [{ id: 'm2', video_count: 1 }];
    expect(listWithNewVideo(list, 'm1')).toBe(list);
  });
});
