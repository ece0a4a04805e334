import { act, render, screen, waitFor } from '@testing-library/react';
import { AxiosError, AxiosHeaders } from 'axios';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../../test/loopbackServer';
import { AppToaster } from './AppToaster';
import { toast } from './toast';

function serverFailure(message: string): AxiosError {
  const config = { headers: new AxiosHeaders() };
  return new AxiosError('Request failed with status code 500', 'ERR_BAD_RESPONSE', config, undefined, {
    status: 500,
    statusText: '',
    headers: {},
    config,
    data: { message },
  });
}

const toastsShown = () => document.querySelectorAll('[data-sonner-toast]');

beforeEach(() => {
  render(<AppToaster />);
});
afterEach(() => {
  act(() => toast.dismiss());
});

describe('toasts', () => {
  it('sit top right', async () => {
    act(() => void toast.info('Where am I'));
    await screen.findByText('Where am I');
    const shown = toastsShown()[0]!;
    expect(shown.getAttribute('data-y-position')).toBe('top');
    expect(shown.getAttribute('data-x-position')).toBe('right');
  });

  it('go away after four seconds', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      act(() => void toast.success('Short-lived'));
      await act(() => vi.advanceTimersByTimeAsync(3_800));
      expect(screen.queryByText('Short-lived')).not.toBeNull();
      await act(() => vi.advanceTimersByTimeAsync(1_000));
      expect(screen.queryByText('Short-lived')).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ['success', () => toast.success('Saved')],
    ['info', () => toast.info('Saved')],
    ['warn', () => toast.warn('Saved')],
    ['error', () => toast.error(serverFailure('saved'))],
  ])('replace a %s toast with the same text instead of stacking it', async (_kind, show) => {
    act(() => void show());
    act(() => void show());
    await screen.findByText('Saved');
    expect(toastsShown()).toHaveLength(1);
  });

  it('keep different texts apart', async () => {
    act(() => {
      toast.success('Saved');
      toast.warn('Almost full');
    });
    await screen.findByText('Almost full');
    expect(toastsShown()).toHaveLength(2);
  });

  it.each([
    [serverFailure('internal server error: quota exceeded'), undefined, 'Quota exceeded'],
    [new Error('Request failed with status code 502'), 'Could not save', 'Could not save'],
    [new Error('Request failed with status code 502'), undefined, 'Something went wrong'],
  ])('show errors as one readable line', async (error, fallback, text) => {
    act(() => void toast.error(error, fallback));
    expect(await screen.findByText(text)).toBeTruthy();
  });

  it('follow a task from loading to success', async () => {
    const task = deferred<string>();
    let result!: Promise<string>;
    act(() => {
      result = toast.promise(task.promise, { loading: 'Uploading…', success: 'Uploaded', error: 'Upload failed' });
    });
    expect(await screen.findByText('Uploading…')).toBeTruthy();
    await act(async () => {
      task.resolve('done');
      await expect(result).resolves.toBe('done');
    });
    expect(await screen.findByText('Uploaded')).toBeTruthy();
    await waitFor(() => expect(screen.queryByText('Uploading…')).toBeNull());
  });

  it("show a failed task's own message, else its error text", async () => {
    const failing = Promise.reject(serverFailure('file is not a scout file'));
    act(() => void toast.promise(failing, { loading: 'Checking…', success: 'Fine', error: 'Check failed' }).catch(() => undefined));
    expect(await screen.findByText('File is not a scout file')).toBeTruthy();

    const bare = Promise.reject(new Error(''));
    act(() => void toast.promise(bare, { loading: 'Again…', success: 'Fine', error: 'Check failed' }).catch(() => undefined));
    expect(await screen.findByText('Check failed')).toBeTruthy();
  });

  it('can be dismissed through their handle', async () => {
    let handle!: string | number;
    act(() => {
      handle = toast.loading('Working');
    });
    await screen.findByText('Working');
    act(() => toast.dismiss(handle));
    await waitFor(() => expect(screen.queryByText('Working')).toBeNull());
  });
});
