import { beforeEach, describe, expect, it } from 'vitest';
import {
  DOWNLOADS_STORAGE_KEY,
  downloadOf,
  fileNameOfPath,
  migrateDownloads,
  useDownloadsStore,
} from './downloadsStore';

const store = () => useDownloadsStore.getState();

function stored(): unknown {
  return JSON.parse(window.localStorage.getItem(DOWNLOADS_STORAGE_KEY) ?? 'null');
}

beforeEach(() => {
  useDownloadsStore.setState({ downloads: {} });
  window.localStorage.clear();
});

describe('downloads store', () => {
  it('follows an entry from downloading to downloaded, keeping its labels', () => {
    expect(downloadOf(store().downloads, 'm1', 'v1')).toEqual({ status: 'idle', progress: 0 });
    store().setDownloading('m1', 'v1', 0, 'Video 1', 'KAT vs BED');
    store().setDownloading('m1', 'v1', 41.6);
    expect(downloadOf(store().downloads, 'm1', 'v1')).toEqual({
      status: 'downloading',
      progress: 42,
      label: 'Video 1',
      matchLabel: 'KAT vs BED',
    });
    store().setDownloaded('m1', 'v1', 'm1_v1.mp4');
    expect(store().downloads['m1:v1']).toEqual({
      status: 'downloaded',
      progress: 100,
      filename: 'm1_v1.mp4',
      label: 'Video 1',
      matchLabel: 'KAT vs BED',
    });
  });

  it('records an error with progress 0 and retries with new labels', () => {
    store().setDownloading('m1', 'legacy', 50, 'Video', 'Private match');
    store().setError('m1', 'legacy', 'Network error');
    expect(store().downloads['m1:legacy']).toEqual({
      status: 'error',
      progress: 0,
      error: 'Network error',
      label: 'Video',
      matchLabel: 'Private match',
    });
    store().setDownloading('m1', 'legacy', 0, 'Video 2');
    expect(store().downloads['m1:legacy']).toEqual({ status: 'downloading', progress: 0, label: 'Video 2', matchLabel: 'Private match' });
  });

  it.each([
    [-5, 0],
    [250, 100],
    [Number.NaN, 0],
  ])('keeps progress %d within 0–100 as %d', (progress, expected) => {
    store().setDownloading('m1', 'v1', progress);
    expect(store().downloads['m1:v1']?.progress).toBe(expected);
  });

  it('removes an entry and leaves the others', () => {
    store().setDownloaded('m1', 'v1', 'a.mp4');
    store().setDownloaded('m1', 'v2', 'b.mp4');
    store().remove('m1', 'v1');
    store().remove('m9', 'v9');
    expect(Object.keys(store().downloads)).toEqual(['m1:v2']);
  });

  it('saves only downloaded entries under version 2', () => {
    store().setDownloaded('m1', 'v1', 'm1_v1.mp4');
    store().setDownloading('m2', 'v1', 30);
    store().setError('m3', 'v1', 'Disk full');
    expect(stored()).toEqual({
      state: { downloads: { 'm1:v1': { status: 'downloaded', progress: 100, filename: 'm1_v1.mp4' } } },
      version: 2,
    });
  });
});

describe('saved downloads', () => {
  it.each([
    ['C:\\Users\\coach\\AppData\\videos\\m1_v1.mp4', 'm1_v1.mp4'],
    ['/home/coach/videos/m1_v1.webm', 'm1_v1.webm'],
    ['m1_v1.mp4', 'm1_v1.mp4'],
  ])('takes the file name of %s', (path, name) => {
    expect(fileNameOfPath(path)).toBe(name);
  });

  const savedEntries = {
    'm1:legacy': { status: 'downloaded', progress: 100, localPath: 'C:\\videos\\m1_legacy.mp4', label: 'Video' },
    'm2:v1': { status: 'downloaded', progress: 100, filename: 'kept.mp4', localPath: 'C:\\videos\\other.mp4' },
    'm3:v1': { status: 'downloading', progress: 40 },
    'm4:v1': 'broken',
  };

  it.each([
    [
      'version 0 keeps the entries and derives missing file names from the old path',
      0,
      {
        'm1:legacy': { status: 'downloaded', progress: 100, filename: 'm1_legacy.mp4', label: 'Video' },
        'm2:v1': { status: 'downloaded', progress: 100, filename: 'kept.mp4' },
      },
    ],
    ['version 1 discards every entry', 1, {}],
    [
      'version 2 is used as it is',
      2,
      {
        'm1:legacy': { status: 'downloaded', progress: 100, label: 'Video' },
        'm2:v1': { status: 'downloaded', progress: 100, filename: 'kept.mp4' },
      },
    ],
  ])('%s', (_case, version, downloads) => {
    expect(migrateDownloads({ downloads: savedEntries }, version)).toEqual({ downloads });
  });

  it('loads an older version through the migration on start', async () => {
    window.localStorage.setItem(DOWNLOADS_STORAGE_KEY, JSON.stringify({ state: { downloads: savedEntries }, version: 0 }));
    await useDownloadsStore.persist.rehydrate();
    expect(store().downloads['m1:legacy']?.filename).toBe('m1_legacy.mp4');
    expect(Object.keys(store().downloads)).toEqual(['m1:legacy', 'm2:v1']);
  });

  it('brings back only finished copies after a restart', async () => {
    store().setDownloaded('m1', 'v1', 'm1_v1.mp4');
    store().setDownloading('m2', 'v1', 60, 'Video', 'KAT vs BED');
    store().setError('m3', 'v1', 'Disk full');
    const saved = window.localStorage.getItem(DOWNLOADS_STORAGE_KEY)!;
    // The program ends: memory is gone, what was saved stays.
    useDownloadsStore.setState({ downloads: {} });
    window.localStorage.setItem(DOWNLOADS_STORAGE_KEY, saved);
    await useDownloadsStore.persist.rehydrate();
    expect(store().downloads).toEqual({ 'm1:v1': { status: 'downloaded', progress: 100, filename: 'm1_v1.mp4' } });
  });

  it('starts empty from data of another shape', () => {
    expect(migrateDownloads('junk', 0)).toEqual({ downloads: {} });
    expect(migrateDownloads({ downloads: [1, 2] }, 2)).toEqual({ downloads: {} });
  });
});
