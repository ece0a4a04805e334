import { useMemo } from 'react';
import type { UploadTask, UploadTaskList } from '../downloads/backgroundTasks';
import { useScoutUploadsStore } from './stores/scoutUploadsStore';
import { plainTask, useUploadsStore } from './stores/uploadsStore';
import { cancelUpload, clearUpload } from './videoUploadTasks';

// The one way other features see uploads: the store itself stays private.
export { cancelUpload, clearUpload };

/** Every upload task, running or finished, in the order they were started. */
export function useUploadTasks(): UploadTask[] {
  const tasks = useUploadsStore((state) => state.tasks);
  return useMemo(() => Object.values(tasks).map(plainTask), [tasks]);
}

/** The tasks with what the background tasks panel may do to them. */
export function useUploadTaskList(): UploadTaskList {
  const tasks = useUploadTasks();
  return useMemo(() => ({ tasks, cancel: cancelUpload, clear: clearUpload }), [tasks]);
}

/** The user's own video upload for one match, if any. */
export function useUploadTask(matchId: string | null | undefined): UploadTask | undefined {
  const task = useUploadsStore((state) => (matchId ? state.tasks[matchId] : undefined));
  return useMemo(() => (task ? plainTask(task) : undefined), [task]);
}

/** Whether scout files are being uploaded to the match right now. */
export function useScoutUploadBusy(matchId: string | null | undefined): boolean {
  return useScoutUploadsStore((state) => Boolean(matchId && state.running[matchId]));
}
