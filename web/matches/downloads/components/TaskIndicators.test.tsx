import { act, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { beforeEach, describe, expect, it } from 'vitest';
import { useDownloadsStore } from '../downloadsStore';
import { useTasksPanel } from '../stores/tasksPanelStore';
import { TaskIndicators } from './TaskIndicators';
import { cancelUpload, clearUpload } from '../../uploads/uploadTasks';
import { startRefusedUpload, startRunningUpload } from '../../../test/videoUploadTasks';

function renderAt(path: string) {
  const router = createMemoryRouter([{ path: '*', element: <TaskIndicators /> }], { initialEntries: [path] });
  render(<RouterProvider router={router} />);
}

const store = () => useDownloadsStore.getState();
const indicators = () =>
  screen.getAllByRole('button').map((button) => ({
    title: button.getAttribute('title'),
    text: button.textContent,
    lit: button.classList.contains('task-indicator--lit'),
    failed: button.classList.contains('task-indicator--failed'),
  }));

const idleUploads = { title: 'No upload tasks running — click to hide/show', text: '', lit: false, failed: false };

beforeEach(() => {
  useDownloadsStore.setState({ downloads: {} });
  useTasksPanel.setState({ minimised: false, offset: { x: 0, y: 0 } });
});

describe('status bar task indicators', () => {
  it.each([
    ['the open match has a downloaded copy', '/app/home/m/m1', { title: 'This match is available offline — click to hide/show', text: '', lit: true, failed: false }],
    ['its playlist is open', '/app/home/m/m1/playlist', { title: 'This match is available offline — click to hide/show', text: '', lit: true, failed: false }],
    ['another match is open', '/app/home/m/m2', { title: 'No offline video tasks running — click to hide/show', text: '', lit: false, failed: false }],
    ['no match is open', '/app/home', { title: 'No offline video tasks running — click to hide/show', text: '', lit: false, failed: false }],
  ])('tell when %s', (_case, path, offline) => {
    store().setDownloaded('m1', 'v1', 'm1_v1.mp4');
    renderAt(path);
    expect(indicators()).toEqual([idleUploads, offline]);
  });

  it.each([
    ['one running download by its progress', () => store().setDownloading('m1', 'v1', 42), { title: '1 offline video task running — click to hide/show', text: '42%', lit: true, failed: false }],
    [
      'several running downloads by their number',
      () => {
        store().setDownloading('m1', 'v1', 42);
        store().setDownloading('m2', 'v1', 7);
      },
      { title: '2 offline video tasks running — click to hide/show', text: '2', lit: true, failed: false },
    ],
    [
      'failures first, in the accent colour',
      () => {
        store().setDownloading('m1', 'v1', 42);
        store().setError('m2', 'v1', 'Disk full');
      },
      { title: '1 offline video task failed — click to hide/show', text: '1', lit: true, failed: true },
    ],
  ])('show %s', (_case, arrange, offline) => {
    arrange();
    renderAt('/app/home');
    expect(indicators()).toEqual([idleUploads, offline]);
  });

  it("count the uploads feature's own tasks: a running one by its progress, failures first", async () => {
    const running = startRunningUpload('m1', 'final.mp4');
    renderAt('/app/home');
    expect(indicators()[0]).toEqual({ title: '1 upload task running — click to hide/show', text: '0%', lit: true, failed: false });

    const failed = startRefusedUpload('m2', 'semi.mp4', 'Status 500');
    await act(async () => {
      expect(await failed).toBe('error');
    });
    expect(indicators()[0]).toEqual({ title: '1 upload task failed — click to hide/show', text: '1', lit: true, failed: true });

    act(() => {
      cancelUpload('m1');
      clearUpload('m2');
    });
    expect(await running).toBe('cancelled');
    expect(indicators()[0]).toEqual(idleUploads);
  });

  it('hide and show the panel when clicked', () => {
    renderAt('/app/home');
    fireEvent.click(screen.getByRole('button', { name: 'No offline video tasks running — click to hide/show' }));
    expect(useTasksPanel.getState().minimised).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'No upload tasks running — click to hide/show' }));
    expect(useTasksPanel.getState().minimised).toBe(false);
  });
});
