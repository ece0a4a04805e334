import { act, fireEvent, renderHook, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AppToaster } from '../../../../core/toast/AppToaster';
import { PANEL_MATCH } from '../../../../test/analysisPanelHarness';
import { panelTestServer } from '../../../../test/analysisPanelServer';
import { sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import type { ScoutValidation } from '../../../uploads/api/scoutUploadApi';
import { clearUpload, useUploadTasks } from '../../../uploads/uploadTasks';
import { ScoutUploadSubView } from './ScoutUploadSubView';
import { VideoUploadSubView } from './VideoUploadSubView';

const { server, render } = panelTestServer(startLoopbackServer);

afterEach(() => {
  clearUpload('m1');
});

const fileInput = () => document.querySelector('input[type="file"]') as HTMLInputElement;
const pick = (file: File) => fireEvent.change(fileInput(), { target: { files: [file] } });
const toastTexts = () => [...document.querySelectorAll('[data-sonner-toast] [data-title]')].map((element) => element.textContent);

function serveScoutUpload(validation: ScoutValidation | null) {
  server.on('POST', '/matches/m1/upload-scout', (_req, res) => sendJson(res, 200, { data: { scout_url: 'scouts/m1.dvw', validation } }));
  // Aggregated at the first look, so the wait for it ends there.
  server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: { ...PANEL_MATCH, aggregated: true } }));
}

function renderScout(props: { fileLabel?: string; hasSets?: boolean } = {}) {
  const onClose = vi.fn();
  render(
    <>
      <ScoutUploadSubView match={PANEL_MATCH} fileLabel={props.fileLabel} hasSets={props.hasSets ?? true} onClose={onClose} />
      <AppToaster />
    </>,
  );
  return onClose;
}

describe('the scout upload sub-view', () => {
  it.each([
    ['a listed file again', { fileLabel: 'Blu' }, 'Re-upload: Blu', 'Upload a new .dvw file for "Blu". The existing file stays until you delete it.', 'Upload File'],
    ['a new file for a scouted match', { hasSets: true }, 'Upload New Scout', 'Upload a scout (.dvw) file to add a new scout perspective for this match.', 'Upload Scout'],
    ['the first file of a match', { hasSets: false }, 'Upload New Scout', 'Upload a scout (.dvw) file to add a new scout perspective for this match.', 'Start Analysis'],
  ])('uploading %s says what happens and names its button', (_case, props, title, text, button) => {
    renderScout(props);
    expect(screen.getByRole('heading', { name: title })).toBeTruthy();
    expect(screen.getByText(text)).toBeTruthy();
    expect(fileInput().accept).toBe('.dvw');
    expect((screen.getByRole('button', { name: button }) as HTMLButtonElement).disabled).toBe(true);
    pick(new File(['[3DATAVOLLEYSCOUT]'], 'final.dvw'));
    expect((screen.getByRole('button', { name: button }) as HTMLButtonElement).disabled).toBe(false);
  });

  it('turns into "Check This Match" when the file names other teams, and closes on "Got it"', async () => {
    serveScoutUpload({ matched: false, status: 'mismatch', scout_home: 'Verde', scout_away: 'Giallo', target_home: 'Rosso Volley', target_away: 'Blu Team' });
    const onClose = renderScout();
    pick(new File(['[3DATAVOLLEYSCOUT]'], 'final.dvw'));
    fireEvent.click(screen.getByRole('button', { name: 'Upload Scout' }));

    expect(await screen.findByRole('heading', { name: 'Check This Match' })).toBeTruthy();
    expect(screen.getByText("This file's teams look like Verde vs Giallo, not the scheduled Rosso Volley vs Blu Team.")).toBeTruthy();
    expect(
      screen.getByText(
        "The file has already been uploaded. Double-check this is the right match — you can delete the scout file from the list if it isn't.",
      ),
    ).toBeTruthy();
    const upload = server.requests.find((request) => request.pathname === '/matches/m1/upload-scout');
    expect(upload?.body).toContain('name="scout_file"; filename="final.dvw"');
    // The view says it; no toast repeats it.
    expect(toastTexts()).toEqual([]);
    expect(onClose).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole('button', { name: 'Got it' }));
    expect(onClose).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(server.requests.some((request) => request.method === 'GET' && request.pathname === '/matches/m1')).toBe(true));
  });

  it.each([
    ['a file that fits the fixture', { matched: true, status: 'ok' }],
    ['a file the back end could not judge', null],
  ])('closes after %s', async (_case, validation) => {
    serveScoutUpload(validation);
    const onClose = renderScout();
    pick(new File(['[3DATAVOLLEYSCOUT]'], 'final.dvw'));
    fireEvent.click(screen.getByRole('button', { name: 'Upload Scout' }));
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    expect(screen.queryByRole('heading', { name: 'Check This Match' })).toBeNull();
    if (validation) expect(await screen.findByText('Scout file uploaded')).toBeTruthy();
    await waitFor(() => expect(server.requests.some((request) => request.method === 'GET' && request.pathname === '/matches/m1')).toBe(true));
  });
});

describe('the video upload sub-view', () => {
  it('is titled by whether the match has videos and offers MP4 files', () => {
    render(<VideoUploadSubView match={{ ...PANEL_MATCH, videos: [] }} onClose={() => undefined} />);
    expect(screen.getByRole('heading', { name: 'Upload Match Video' })).toBeTruthy();
    expect(
      screen.getByText('Upload an MP4 file to synchronize with scout data. Large files are supported and will upload in the background.'),
    ).toBeTruthy();
    expect(fileInput().accept).toBe('.mp4');
  });

  it('closes at once on "Start Upload" and leaves the upload to a background task, which reports its failure', async () => {
    let answerInit: () => void = () => undefined;
    const initAnswered = new Promise<void>((resolve) => {
      server.on('POST', '/matches/m1/upload-video/init', (_req, res) => {
        answerInit = () => {
          sendJson(res, 409, { message: 'An upload is already running for this match' });
          resolve();
        };
      });
    });
    const onClose = vi.fn();
    render(
      <>
        <VideoUploadSubView match={PANEL_MATCH} onClose={onClose} />
        <AppToaster />
      </>,
    );
    expect(screen.getByRole('heading', { name: 'Add Match Video' })).toBeTruthy();
    const tasks = renderHook(() => useUploadTasks());
    pick(new File(['video bytes'], 'final.mp4'));
    fireEvent.click(screen.getByRole('button', { name: 'Start Upload' }));
    expect(onClose).toHaveBeenCalledTimes(1);

    await waitFor(() =>
      expect(tasks.result.current).toEqual([{ matchId: 'm1', filename: 'final.mp4', progress: 0, status: 'uploading', matchLabel: 'Ros vs Blu' }]),
    );
    await waitFor(() => expect(server.requests.some((request) => request.pathname === '/matches/m1/upload-video/init')).toBe(true));
    act(() => answerInit());
    await initAnswered;
    await waitFor(() => expect(tasks.result.current[0]).toMatchObject({ status: 'error', error: 'An upload is already running for this match' }));
    expect(toastTexts()).not.toContain('Failed to start video upload');
  });
});
