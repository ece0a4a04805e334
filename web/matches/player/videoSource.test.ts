import { describe, expect, it } from 'vitest';
import type { Match } from '../catalogue/types';
import { localVideoUrl, streamedSource, type StreamedSource } from './videoSource';

type Media = Pick<Match, 'video_url' | 'videos'>;

const twoVideos: Media = {
  video_url: 'https://cdn.example/legacy.mp4',
  videos: [
    { id: 'v1', label: null, video_url: 'https://cdn.example/v1.mp4' },
    { id: 'v2', label: 'Tactical', video_url: '' },
  ],
};

describe('streamed source', () => {
  it.each<[string, Media, string | null, StreamedSource]>([
    ['the first video by default', twoVideos, null, { url: 'https://cdn.example/v1.mp4', label: 'Video 1', offlineVideoId: 'v1' }],
    [
      'the chosen video, its label, the match URL when it has none',
      twoVideos,
      'v2',
      { url: 'https://cdn.example/legacy.mp4', label: 'Tactical', offlineVideoId: 'v2' },
    ],
    ['the first video for an unknown id', twoVideos, 'gone', { url: 'https://cdn.example/v1.mp4', label: 'Video 1', offlineVideoId: 'v1' }],
    [
      'the match URL without a video list',
      { video_url: 'https://cdn.example/legacy.mp4' },
      null,
      { url: 'https://cdn.example/legacy.mp4', label: 'Video', offlineVideoId: 'legacy' },
    ],
    ['nothing to stream', { video_url: null, videos: [] }, null, { url: null, label: 'Video', offlineVideoId: 'legacy' }],
  ])('%s', (_case, match, activeVideoId, expected) => {
    expect(streamedSource(match, activeVideoId)).toEqual(expected);
  });

  it('counts unlabelled videos from 1 in list order', () => {
    const videos = ['a', 'b', 'c'].map((id) => ({ id, video_url: `https://cdn.example/${id}.mp4` }));
    expect(streamedSource({ videos }, 'c').label).toBe('Video 3');
  });
});

describe('local video address', () => {
  it.each([
    [43117, 'm1_v1.mp4', 'http://127.0.0.1:43117/m1_v1.mp4'],
    [8080, 'match #2 & more.mp4', 'http://127.0.0.1:8080/match%20%232%20%26%20more.mp4'],
    [8080, '../up.mp4', 'http://127.0.0.1:8080/..%2Fup.mp4'],
  ])('port %d, file %s', (port, filename, url) => {
    expect(localVideoUrl(port, filename)).toBe(url);
  });
});
