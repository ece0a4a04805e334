import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setWindowWide } from '../../../test/appHarness';
import { installFakeHost, type FakeHost } from '../../../test/fakeHost';
import type { UploadTask, UploadTaskList } from '../backgroundTasks';
import { useDownloadsStore } from '../downloadsStore';
import { useTasksPanel } from '../stores/tasksPanelStore';
import { BackgroundTasksPanel } from './BackgroundTasksPanel';
import { instantUploadApi, startRefusedUpload, startRunningUpload } from '../../../test/videoUploadTasks';

let host: FakeHost;

function renderPanel(uploads?: UploadTaskList) {
  const router = createMemoryRouter(
    [
      { path: '/app/home', element: <BackgroundTasksPanel uploads={uploads} aboveBottomNav /> },
      { path: '/app/home/m/:matchId', element: <p>match screen</p> },
    ],
    { initialEntries: ['/app/home'] },
  );
  render(<RouterProvider router={router} />);
  return router;
}

const store = () => useDownloadsStore.getState();
const panel = () => screen.getByRole('region', { name: 'Background tasks' });
const cardOf = (title: string) => screen.getByTitle(title).closest('.ui-progress-card') as HTMLElement;
const cardTitles = () => Array.from(panel().querySelectorAll('.ui-progress-card__title')).map((node) => node.textContent);

function uploadList(tasks: UploadTask[]) {
  return { tasks, cancel: vi.fn<(matchId: string) => void>(), clear: vi.fn<(matchId: string) => void>() } satisfies UploadTaskList;
}

beforeEach(() => {
  useDownloadsStore.setState({ downloads: {} });
  useTasksPanel.setState({ minimised: false, offset: { x: 0, y: 0 } });
  setWindowWide(true);
  host = installFakeHost('windows');
  host.answer('cancel_download', () => null);
  host.answer('delete_local_video', () => null);
});

describe('background tasks panel', () => {
  it('shows nothing while no task runs or failed', () => {
    store().setDownloaded('m1', 'v1', 'm1_v1.mp4');
    renderPanel();
    expect(screen.queryByRole('region', { name: 'Background tasks' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Show background tasks' })).toBeNull();
  });

  it('shows a card per running or failed download with its texts', () => {
    store().setDownloading('m1', 'v1', 42, 'Video 1', 'KAT vs BED');
    store().setDownloading('m2', 'legacy', 0, 'Video', 'Private Match');
    store().setError('m2', 'legacy', '');
    store().setDownloaded('m3', 'v1', 'm3_v1.mp4');
    renderPanel();

    const running = cardOf('KAT vs BED · Video 1');
    expect(within(running).getByText('Making available offline...')).toBeTruthy();
    expect(within(running).getByText('42%')).toBeTruthy();
    const failed = cardOf('Private Match · Video');
    expect(within(failed).getByText('Failed to make video available offline')).toBeTruthy();
    expect(cardTitles()).toEqual(['KAT vs BED · Video 1', 'Private Match · Video']);
    expect(screen.getByRole('button', { name: 'Drag to move' })).toBeTruthy();
  });

  it('asks before cancelling a download, then cancels it and drops its card', async () => {
    store().setDownloading('m1', 'v1', 42, 'Video 1', 'KAT vs BED');
    renderPanel();
    fireEvent.click(within(cardOf('KAT vs BED · Video 1')).getByRole('button', { name: 'Cancel' }));
    expect(screen.getByText('Cancel making "KAT vs BED · Video 1" available offline?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'No, Continue' }));
    expect(host.calls).toEqual([]);

    fireEvent.click(within(cardOf('KAT vs BED · Video 1')).getByRole('button', { name: 'Cancel' }));
    fireEvent.click(screen.getByRole('button', { name: 'Yes, Cancel' }));
    await waitFor(() => expect(screen.queryByRole('region', { name: 'Background tasks' })).toBeNull());
    expect(host.calls).toEqual([{ command: 'cancel_download', args: { matchId: 'm1', videoId: 'v1' } }]);
    expect(store().downloads).toEqual({});
  });

  it('dismisses a failed download by removing its entry', async () => {
    store().setDownloading('m1', 'v1', 0, 'Video 1', 'KAT vs BED');
    store().setError('m1', 'v1', 'Download failed with status 404 Not Found');
    renderPanel();
    expect(screen.getByText('Download failed with status 404 Not Found')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Dismiss' }));
    await waitFor(() => expect(store().downloads).toEqual({}));
    // A failed attempt has no finished file to delete.
    expect(host.calls).toEqual([]);
  });

  it('opens the match when a card is clicked, but not from its buttons', async () => {
    store().setDownloading('m1', 'v1', 42, 'Video 1', 'KAT vs BED');
    const router = renderPanel();
    fireEvent.click(within(cardOf('KAT vs BED · Video 1')).getByRole('button', { name: 'Cancel' }));
    fireEvent.click(screen.getByRole('button', { name: 'No, Continue' }));
    expect(router.state.location.pathname).toBe('/app/home');
    fireEvent.click(screen.getByText('42%'));
    await waitFor(() => expect(router.state.location.pathname).toBe('/app/home/m/m1'));
  });

  it('shows upload cards from the uploads it is given, before the downloads', () => {
    store().setDownloading('m9', 'v1', 10, 'Video 1', 'AAA vs BBB');
    const uploads = uploadList([
      { matchId: 'm1', filename: 'final.mp4', status: 'uploading', progress: 30, matchLabel: 'KAT – BED' },
      { matchId: 'm2', filename: 'semi.mp4', status: 'success', progress: 100 },
      { matchId: 'm3', filename: 'cup.mp4', status: 'error', progress: 0 },
      { matchId: 'm4', filename: 'league.mp4', status: 'error', progress: 0, error: 'Status 403' },
    ]);
    renderPanel(uploads);

    expect(cardTitles()).toEqual([
      'KAT – BED · final.mp4',
      'semi.mp4',
      'cup.mp4',
      'league.mp4',
      'AAA vs BBB · Video 1',
    ]);
    expect(within(cardOf('KAT – BED · final.mp4')).getByText('Uploading...')).toBeTruthy();
    expect(within(cardOf('semi.mp4')).getByText('Successfully uploaded')).toBeTruthy();
    expect(within(cardOf('cup.mp4')).getByText('Upload failed')).toBeTruthy();
    expect(within(cardOf('league.mp4')).getByText('Status 403')).toBeTruthy();

    fireEvent.click(within(cardOf('KAT – BED · final.mp4')).getByRole('button', { name: 'Cancel' }));
    expect(screen.getByText('Cancel upload for KAT – BED · final.mp4?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Yes, Cancel' }));
    fireEvent.click(within(cardOf('semi.mp4')).getByRole('button', { name: 'Dismiss' }));
    expect(uploads.cancel.mock.calls).toEqual([['m1']]);
    expect(uploads.clear.mock.calls).toEqual([['m2']]);
  });

  it("shows the uploads feature's own tasks when given none: cancelling stops an upload, dismissing clears a failed one", async () => {
    const api = instantUploadApi();
    const running = startRunningUpload('m1', 'final.mp4', 'KAT vs BED', api);
    const failing = startRefusedUpload('m2', 'semi.mp4', 'An upload is already running for this match');
    expect(await failing).toBe('error');
    const router = renderPanel();

    expect(cardTitles()).toEqual(['KAT vs BED · final.mp4', 'semi.mp4']);
    expect(within(cardOf('semi.mp4')).getByText('An upload is already running for this match')).toBeTruthy();
    fireEvent.click(within(cardOf('KAT vs BED · final.mp4')).getByRole('button', { name: 'Cancel' }));
    expect(screen.getByText('Cancel upload for KAT vs BED · final.mp4?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Yes, Cancel' }));
    expect(await running).toBe('cancelled');
    expect(api.abort).toHaveBeenCalledTimes(1);
    expect(cardTitles()).toEqual(['semi.mp4']);

    fireEvent.click(screen.getByText('semi.mp4'));
    await waitFor(() => expect(router.state.location.pathname).toBe('/app/home/m/m2'));
    await act(() => router.navigate('/app/home'));
    fireEvent.click(within(cardOf('semi.mp4')).getByRole('button', { name: 'Dismiss' }));
    expect(screen.queryByRole('region', { name: 'Background tasks' })).toBeNull();
  });

  it('moves with its grip and stays inside the window', () => {
    store().setDownloading('m1', 'v1', 42, 'Video 1', 'KAT vs BED');
    renderPanel();
    const grip = screen.getByRole('button', { name: 'Drag to move' });
    const at = (x: number, y: number) => ({ pointerId: 1, pointerType: 'mouse', button: 0, clientX: x, clientY: y });
    // Laid out nowhere, the panel starts at the window's top left corner: it may only go right and down.
    fireEvent.pointerDown(grip, at(100, 100));
    fireEvent.pointerMove(grip, at(300, 150));
    expect(panel().style.transform).toBe('translate(200px, 50px)');
    fireEvent.pointerMove(grip, at(-400, 50_000));
    expect(useTasksPanel.getState().offset).toEqual({ x: 0, y: window.innerHeight });
    fireEvent.pointerUp(grip, at(-400, 50_000));
    fireEvent.pointerMove(grip, at(0, 0));
    expect(useTasksPanel.getState().offset).toEqual({ x: 0, y: window.innerHeight });
    fireEvent.keyDown(grip, { key: 'ArrowRight' });
    expect(useTasksPanel.getState().offset).toEqual({ x: 16, y: window.innerHeight });
  });

  it('hides when minimised on a wide window', () => {
    store().setDownloading('m1', 'v1', 42, 'Video 1', 'KAT vs BED');
    renderPanel();
    fireEvent.click(screen.getByRole('button', { name: 'Minimize' }));
    expect(screen.queryByRole('region', { name: 'Background tasks' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Show background tasks' })).toBeNull();
    act(() => useTasksPanel.getState().toggleMinimised());
    expect(panel()).toBeTruthy();
  });

  it.each([
    [
      'failures with an error mark and a single download progress',
      () => {
        store().setDownloading('m1', 'v1', 37);
        return uploadList([{ matchId: 'm2', filename: 'a.mp4', status: 'error', progress: 0 }]);
      },
      { Uploads: '1', 'Offline videos': '37%' },
      false,
    ],
    [
      'how many run when several do',
      () => {
        store().setDownloading('m1', 'v1', 37);
        store().setDownloading('m1', 'v2', 80);
        return uploadList([]);
      },
      { 'Offline videos': '2' },
      false,
    ],
    ['a green dot when nothing runs or failed', () => uploadList([{ matchId: 'm2', filename: 'a.mp4', status: 'success', progress: 100 }]), {}, true],
  ])('shrinks to a pill on a narrow window, showing %s', (_case, arrange, groups, ok) => {
    setWindowWide(false);
    const uploads = arrange();
    renderPanel(uploads);
    fireEvent.click(screen.getByRole('button', { name: 'Minimize' }));

    const pill = screen.getByRole('button', { name: 'Show background tasks' });
    const shown = Object.fromEntries(
      Array.from(pill.querySelectorAll('[aria-label]')).map((node) => [node.getAttribute('aria-label'), node.textContent]),
    );
    expect(shown).toEqual(groups);
    expect(pill.querySelector('.tasks-pill__group--failed') !== null).toBe(Object.keys(groups).includes('Uploads'));
    expect(pill.querySelector('.tasks-pill__ok') !== null).toBe(ok);

    fireEvent.click(pill);
    expect(panel()).toBeTruthy();
  });
});
