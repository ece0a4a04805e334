import { beforeEach, describe, expect, it } from 'vitest';
import { migrateUploads, savedUploads, UPLOADS_STORAGE_KEY, useUploadsStore, type UploadTasks } from './uploadsStore';

const finished = { matchId: 'm1', filename: 'a.mp4', progress: 100, status: 'success', matchLabel: 'A – B' } as const;
const failed = { matchId: 'm2', filename: 'b.mp4', progress: 40, status: 'error', error: 'Status 500' } as const;

describe('saved uploads', () => {
  it('keep finished and failed tasks without their cancel handle, and drop running ones', () => {
    const tasks: UploadTasks = {
      m1: { ...finished, controller: new AbortController() },
      m2: failed,
      m3: { matchId: 'm3', filename: 'c.mp4', progress: 10, status: 'uploading', controller: new AbortController() },
    };
    expect(savedUploads(tasks)).toEqual({ m1: finished, m2: failed });
  });

  it.each([
    ['finished and failed tasks', { tasks: { m1: finished, m2: failed } }, { m1: finished, m2: failed }],
    ['a running task', { tasks: { m3: { ...failed, matchId: 'm3', status: 'uploading' } } }, {}],
    ['a task under another match id', { tasks: { m9: finished } }, {}],
    ['a task of an unknown status', { tasks: { m1: { ...finished, status: 'paused' } } }, {}],
    ['a task that is not an object', { tasks: { m1: 'done' } }, {}],
    ['data without tasks', { uploads: { m1: finished } }, {}],
    ['nothing', null, {}],
  ])('load %s', (_case, persisted, tasks) => {
    expect(migrateUploads(persisted)).toEqual({ tasks });
  });

  it('fill in what an older entry lacks', () => {
    expect(migrateUploads({ tasks: { m1: { matchId: 'm1', status: 'success' } } })).toEqual({
      tasks: { m1: { matchId: 'm1', filename: '', progress: 100, status: 'success' } },
    });
  });
});

describe('the uploads store', () => {
  beforeEach(() => {
    useUploadsStore.setState({ tasks: {} });
  });

  it('ignores news from a run that is no longer the task’s', () => {
    const store = useUploadsStore.getState();
    const first = new AbortController();
    const second = new AbortController();
    store.begin('m1', 'a.mp4', undefined, first);
    store.begin('m1', 'b.mp4', 'A – B', second);
    store.setProgress('m1', first, 80);
    store.fail('m1', first, 'late');
    store.setProgress('m1', second, 33.4);
    expect(useUploadsStore.getState().tasks.m1).toMatchObject({ filename: 'b.mp4', status: 'uploading', progress: 33, matchLabel: 'A – B' });
  });

  it('saves only what outlives the program', () => {
    const store = useUploadsStore.getState();
    const run = new AbortController();
    store.begin('m1', 'a.mp4', 'A – B', run);
    store.begin('m2', 'b.mp4', undefined, new AbortController());
    store.succeed('m1', run);
    const saved = JSON.parse(window.localStorage.getItem(UPLOADS_STORAGE_KEY)!) as { version: number; state: unknown };
    expect(saved).toEqual({
      version: 1,
      state: { tasks: { m1: { matchId: 'm1', filename: 'a.mp4', progress: 100, status: 'success', matchLabel: 'A – B' } } },
    });
  });

  it('brings back saved tasks after a restart', async () => {
    window.localStorage.setItem(
      UPLOADS_STORAGE_KEY,
      JSON.stringify({ version: 1, state: { tasks: { m2: failed, m3: { ...failed, matchId: 'm3', status: 'uploading' } } } }),
    );
    await useUploadsStore.persist.rehydrate();
    expect(useUploadsStore.getState().tasks).toEqual({ m2: failed });
  });
});
