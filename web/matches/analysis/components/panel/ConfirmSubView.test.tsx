import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AppToaster } from '../../../../core/toast/AppToaster';
import { toast } from '../../../../core/toast/toast';
import { sendJson, startLoopbackServer } from '../../../../test/loopbackServer';
import { useAnalysisStore } from '../../../player/analysisStore';
import type { Confirmation } from './confirmations';
import { ConfirmSubView } from './ConfirmSubView';
import { runConfirmation, useMediaOperations } from './useMediaOperations';
import { PANEL_MATCH } from '../../../../test/analysisPanelHarness';
import { panelTestServer } from '../../../../test/analysisPanelServer';

const { server, render } = panelTestServer(startLoopbackServer);
afterEach(() => act(() => toast.dismiss()));

function Harness({ confirmation, onClose }: { confirmation: Confirmation; onClose(): void }) {
  const operations = useMediaOperations(PANEL_MATCH);
  return (
    <>
      <AppToaster />
      <ConfirmSubView confirmation={confirmation} run={(c) => runConfirmation(operations, c)} onClose={onClose} />
    </>
  );
}

const DELETE_VIDEO: Confirmation = { kind: 'deleteVideo', videoId: 'v1' };
const SET_PRIMARY: Confirmation = { kind: 'setPrimary', file: PANEL_MATCH.scouts![1]! };

describe('a confirmation', () => {
  it.each<[string, Confirmation, string, string, string]>([
    ['deleting a video', DELETE_VIDEO, 'DELETE', '/matches/m1/videos/v1', 'Video deleted successfully'],
    ['making a file primary despite its teams', SET_PRIMARY, 'POST', '/admin/matches/m1/scouts/s2/set-primary', 'Primary scout updated'],
  ])('%s: busy while it runs, closed once it succeeded', async (_case, confirmation, method, path, toastText) => {
    let answer: (() => void) | undefined;
    server.on(method, path, (_req, res) => {
      answer = () => sendJson(res, 200, { data: null });
    });
    server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: PANEL_MATCH }));
    useAnalysisStore.getState().setActiveScoutId('s2');
    useAnalysisStore.getState().setActiveVideoId('v1');
    const onClose = vi.fn();
    render(<Harness confirmation={confirmation} onClose={onClose} />);

    expect(screen.getByRole('heading', { name: 'Confirm action' })).toBeTruthy();
    const confirm = screen.getByRole('button', { name: confirmation.kind === 'deleteVideo' ? 'Delete Video' : 'Set As Primary' });
    fireEvent.click(confirm);
    await waitFor(() => expect(answer).toBeDefined());
    expect(confirm.getAttribute('aria-busy')).toBe('true');
    expect((screen.getByRole('button', { name: 'Cancel' }) as HTMLButtonElement).disabled).toBe(true);
    expect(onClose).not.toHaveBeenCalled();

    answer!();
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    expect(await screen.findByText(toastText)).toBeTruthy();
    // The player follows: a deleted video or a new primary takes it back to the defaults.
    const state = useAnalysisStore.getState();
    expect(confirmation.kind === 'deleteVideo' ? state.activeVideoId : state.activeScoutId).toBeNull();
  });

  it('stays open when the operation fails, with its toast, ready to try again', async () => {
    server.on('DELETE', '/matches/m1/videos/v1', (_req, res) => sendJson(res, 500, { message: 'Video store offline' }));
    const onClose = vi.fn();
    render(<Harness confirmation={DELETE_VIDEO} onClose={onClose} />);

    fireEvent.click(screen.getByRole('button', { name: 'Delete Video' }));
    expect(await screen.findByText('Video store offline')).toBeTruthy();
    const confirm = screen.getByRole('button', { name: 'Delete Video' }) as HTMLButtonElement;
    await waitFor(() => expect(confirm.disabled).toBe(false));
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByText('Delete this video file? This action cannot be undone.')).toBeTruthy();
  });

  it('goes back without running anything on Cancel or Back', () => {
    const onClose = vi.fn();
    render(<Harness confirmation={DELETE_VIDEO} onClose={onClose} />);

    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    fireEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(server.requests).toEqual([]);
  });
});
