import { toast as sonner } from 'sonner';
import { DEFAULT_ERROR_FALLBACK, extractErrorMessage } from '../api/errors';

export type ToastHandle = string | number;

export interface PromiseTexts {
  loading: string;
  success: string;
  /** Shown when the failure carries no message of its own. */
  error: string;
}

// Every toast uses its text as its id: the same message raised again (a
// request retried, a button pressed twice) replaces the toast on screen
// instead of stacking copies of it.
export const toast = {
  success(text: string): ToastHandle {
    return sonner.success(text, { id: text });
  },
  error(error: unknown, fallback: string = DEFAULT_ERROR_FALLBACK): ToastHandle {
    const text = extractErrorMessage(error, fallback);
    return sonner.error(text, { id: text });
  },
  warn(text: string): ToastHandle {
    return sonner.warning(text, { id: text });
  },
  info(text: string): ToastHandle {
    return sonner.info(text, { id: text });
  },
  loading(text: string): ToastHandle {
    return sonner.loading(text, { id: text });
  },
  /** Shows the task's progress in one toast and hands the task back to the caller. */
  promise<T>(task: Promise<T>, texts: PromiseTexts): Promise<T> {
    sonner.promise(task, {
      id: texts.loading,
      loading: texts.loading,
      success: texts.success,
      error: (failure: unknown) => extractErrorMessage(failure, texts.error),
    });
    return task;
  },
  dismiss(handle?: ToastHandle): void {
    sonner.dismiss(handle);
  },
};
