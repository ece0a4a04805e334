import { describe, expect, it } from 'vitest';
import {
  countTasks,
  downloadCards,
  groupSummary,
  hasBackgroundTasks,
  hasOfflineCopy,
  indicatorTitle,
  uploadCardTitle,
  type TaskGroupCount,
  type UploadTask,
} from './backgroundTasks';
import type { Downloads } from './downloadsStore';

const downloads: Downloads = {
  'm1:v1': { status: 'downloading', progress: 42, label: 'Video 1', matchLabel: 'KAT vs BED' },
  'm1:v2': { status: 'downloaded', progress: 100, filename: 'm1_v2.mp4' },
  'm2:legacy': { status: 'error', progress: 0, error: 'Disk full', matchLabel: 'Private Match' },
};

const upload = (status: UploadTask['status'], progress: number): UploadTask => ({ matchId: `m-${status}-${progress}`, filename: 'a.mp4', status, progress });

const group = (running: number, failed: number, singleProgress: number | null = null): TaskGroupCount => ({ running, failed, singleProgress });

describe('counting background tasks', () => {
  it.each([
    ['nothing at all', {}, [], group(0, 0), group(0, 0)],
    ['one running download and one failed, and no uploads', downloads, [], group(0, 0), group(1, 1, 42)],
    [
      'uploads running, failed and finished, and finished downloads only',
      { 'm1:v2': downloads['m1:v2']! },
      [upload('uploading', 10), upload('uploading', 70), upload('error', 0), upload('success', 100)],
      group(2, 1),
      group(0, 0),
    ],
    ['a single running upload with its progress', {}, [upload('uploading', 63)], group(1, 0, 63), group(0, 0)],
  ])('%s', (_case, shown, uploads, uploadCount, downloadCount) => {
    expect(countTasks(shown, uploads)).toEqual({ uploads: uploadCount, downloads: downloadCount });
  });

  it.each([
    [group(0, 0), null],
    [group(3, 2), { text: '2', failed: true }],
    [group(1, 0, 57), { text: '57%', failed: false }],
    [group(3, 0), { text: '3', failed: false }],
  ])('sums %j up as %j', (count, summary) => {
    expect(groupSummary(count)).toEqual(summary);
  });
});

describe('indicator titles', () => {
  it.each([
    ['upload', group(1, 0, 5), false, '1 upload task running — click to hide/show'],
    ['upload', group(3, 0), false, '3 upload tasks running — click to hide/show'],
    ['upload', group(2, 1), false, '1 upload task failed — click to hide/show'],
    ['offline video', group(0, 2), false, '2 offline video tasks failed — click to hide/show'],
    ['offline video', group(2, 0), true, '2 offline video tasks running — click to hide/show'],
    ['offline video', group(0, 0), true, 'This match is available offline — click to hide/show'],
    ['offline video', group(0, 0), false, 'No offline video tasks running — click to hide/show'],
    ['upload', group(0, 0), true, 'No upload tasks running — click to hide/show'],
  ] as const)('%s with %j (open match offline: %s)', (kind, count, openMatchOffline, title) => {
    expect(indicatorTitle(kind, count, openMatchOffline)).toBe(title);
  });

  it.each([
    ['m1', true],
    ['m2', false],
    ['m', false],
    [null, false],
  ])('knows whether match %s has a downloaded copy', (matchId, offline) => {
    expect(hasOfflineCopy(downloads, matchId)).toBe(offline);
  });
});

describe('task cards', () => {
  it('show running and failed downloads with their titles', () => {
    expect(downloadCards({ ...downloads, 'm3:v9': { status: 'downloading', progress: 5 } })).toEqual([
      { matchId: 'm1', videoId: 'v1', title: 'KAT vs BED · Video 1', status: 'downloading', progress: 42 },
      { matchId: 'm2', videoId: 'legacy', title: 'Private Match · Video', status: 'error', progress: 0, error: 'Disk full' },
      { matchId: 'm3', videoId: 'v9', title: 'Video', status: 'downloading', progress: 5 },
    ]);
  });

  it.each([
    [{ matchLabel: 'KAT – BED', filename: 'final.mp4' }, 'KAT – BED · final.mp4'],
    [{ filename: 'final.mp4' }, 'final.mp4'],
  ])('title an upload %j as %s', (task, title) => {
    expect(uploadCardTitle(task)).toBe(title);
  });

  it.each([
    ['finished copies only', { 'm1:v2': downloads['m1:v2']! }, [], false],
    ['a running download', downloads, [], true],
    ['a finished upload', {}, [upload('success', 100)], true],
  ])('count %s as something to show: %s', (_case, shown, uploads, expected) => {
    expect(hasBackgroundTasks(shown, uploads)).toBe(expected);
  });
});
