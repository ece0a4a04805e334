import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';
import { isRecord } from '../../../core/api/unwrap';
import type { UploadTask } from '../../downloads/backgroundTasks';

export const UPLOADS_STORAGE_KEY = 'rallyscope-upload-storage';
export const UPLOADS_STORAGE_VERSION = 1;

/** A task while this page runs: the upload's cancel handle rides along but is never saved. */
export interface LiveUploadTask extends UploadTask {
  controller?: AbortController;
}

/** Tasks by match id; at most one upload per match. */
export type UploadTasks = Record<string, LiveUploadTask>;

function percent(progress: number): number {
  return Number.isFinite(progress) ? Math.min(100, Math.max(0, Math.round(progress))) : 0;
}

/** A task as other screens see it: without its cancel handle. */
export function plainTask({ controller: _handle, ...task }: LiveUploadTask): UploadTask {
  return task;
}

/**
 * Finished and failed tasks outlive the program so the panel can still show
 * them until dismissed; a running upload cannot be resumed, so it is not kept.
 */
export function savedUploads(tasks: UploadTasks): Record<string, UploadTask> {
  return Object.fromEntries(
    Object.entries(tasks)
      .filter(([, task]) => task.status !== 'uploading')
      .map(([matchId, task]) => [matchId, plainTask(task)]),
  );
}

function savedTask(key: string, value: unknown): UploadTask | null {
  if (!isRecord(value) || value.matchId !== key) return null;
  if (value.status !== 'success' && value.status !== 'error') return null;
  const task: UploadTask = {
    matchId: key,
    filename: typeof value.filename === 'string' ? value.filename : '',
    progress: value.status === 'success' ? 100 : percent(typeof value.progress === 'number' ? value.progress : 0),
    status: value.status,
  };
  if (typeof value.error === 'string') task.error = value.error;
  if (typeof value.matchLabel === 'string') task.matchLabel = value.matchLabel;
  return task;
}

/**
 * Saved tasks of any version: only whole finished or failed entries stored
 * under their own match id come back.
 */
export function migrateUploads(persisted: unknown): { tasks: UploadTasks } {
  const saved = isRecord(persisted) && isRecord(persisted.tasks) ? persisted.tasks : {};
  const tasks: UploadTasks = {};
  for (const [key, value] of Object.entries(saved)) {
    const task = savedTask(key, value);
    if (task) tasks[key] = task;
  }
  return { tasks };
}

interface UploadsState {
  tasks: UploadTasks;
  /** A new running task, replacing any finished one of the match. */
  begin(matchId: string, filename: string, matchLabel: string | undefined, controller: AbortController): void;
  /** Updates only the run that `controller` belongs to: a cancelled run's late news is dropped. */
  setProgress(matchId: string, controller: AbortController, progress: number): void;
  succeed(matchId: string, controller: AbortController): void;
  fail(matchId: string, controller: AbortController, error: string): void;
  remove(matchId: string): void;
}

export const useUploadsStore = create<UploadsState>()(
  persist<UploadsState, [], [], { tasks: Record<string, UploadTask> }>(
    (set) => {
      const updateRun = (matchId: string, controller: AbortController, change: Partial<LiveUploadTask>) =>
        set((state) => {
          const task = state.tasks[matchId];
          if (!task || task.controller !== controller) return state;
          return { tasks: { ...state.tasks, [matchId]: { ...task, ...change } } };
        });
      return {
        tasks: {},
        begin: (matchId, filename, matchLabel, controller) =>
          set((state) => {
            const task: LiveUploadTask = { matchId, filename, progress: 0, status: 'uploading', controller };
            if (matchLabel !== undefined) task.matchLabel = matchLabel;
            return { tasks: { ...state.tasks, [matchId]: task } };
          }),
        setProgress: (matchId, controller, progress) => updateRun(matchId, controller, { progress: percent(progress) }),
        succeed: (matchId, controller) => updateRun(matchId, controller, { status: 'success', progress: 100 }),
        fail: (matchId, controller, error) => updateRun(matchId, controller, { status: 'error', error }),
        remove: (matchId) =>
          set((state) => {
            if (!(matchId in state.tasks)) return state;
            const tasks = { ...state.tasks };
            delete tasks[matchId];
            return { tasks };
          }),
      };
    },
    {
      name: UPLOADS_STORAGE_KEY,
      version: UPLOADS_STORAGE_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: (state) => ({ tasks: savedUploads(state.tasks) }),
      migrate: migrateUploads,
      // Current-version data is checked too: hand-edited or half-written storage must not bring back a running task.
      merge: (persisted, current) => (persisted === undefined ? current : { ...current, ...migrateUploads(persisted) }),
    },
  ),
);
