import { configure, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { renderApp, resetShellStores } from '../../../test/appHarness';
import type { Match } from '../../catalogue/types';
import { useHomeSelection } from '../stores/homeSelectionStore';

configure({ asyncUtilTimeout: 5000 });

const profile = (extras: string[]) => ({
  id: 'u1',
  email: 'irene@club.test',
  first_name: 'Irene',
  last_name: 'Moretti',
  username: 'irene',
  global_role: 'user',
  global_extra_permissions: extras,
  baseline_permissions: [],
  created_at: '2025-01-01T00:00:00Z',
});

function privateMatch(id: string, fields: Partial<Match>): Match {
  return {
    id,
    edition_id: null,
    home_team_id: '',
    away_team_id: '',
    home_team_name: 'Irene Moretti',
    away_team_name: fields.opponent_name ?? '',
    created_at: '2025-09-01T10:00:00Z',
    json_status: 'missing',
    is_private: true,
    owner_user_id: 'u1',
    ...fields,
  };
}

describe('private matches on the home screen', () => {
  let server: LoopbackServer;
  let api: string;
  let stored: Match[];

  beforeAll(async () => {
    await import('./HomeScreen');
    server = await startLoopbackServer();
    api = `${server.origin}/api/v1`;
  });
  afterAll(() => server.close());

  beforeEach(() => {
    resetShellStores();
    useHomeSelection.setState({ leagueId: null, editionId: null });
    server.reset();
    stored = [privateMatch('p1', { opponent_name: 'Local Club', location: 'Gym', date: '2025-11-02T00:00:00Z' })];
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 200, { data: profile(['private_environment']) }));
    server.on('GET', '/api/v1/leagues', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/api/v1/match-video-uploads/in-progress', (_req, res) => sendJson(res, 200, { data: [] }));
    server.on('GET', '/api/v1/private-environment/matches', (_req, res) => sendJson(res, 200, { data: stored }));
  });

  const open = async () => {
    renderApp({ path: '/app/home', apiOrigin: api, signedIn: true, wide: false });
    fireEvent.click(await screen.findByRole('button', { name: 'Private matches' }));
    return screen.findByRole('region', { name: 'Private matches' });
  };
  const bodies = (method: string) => server.requests.filter((r) => r.method === method).map((r) => [r.pathname, r.body]);

  it('stay hidden from users without the private environment', async () => {
    server.on('GET', '/api/v1/profile', (_req, res) => sendJson(res, 200, { data: profile([]) }));
    renderApp({ path: '/app/home', apiOrigin: api, signedIn: true, wide: false });
    await screen.findByText('No leagues');
    expect(screen.queryByRole('button', { name: 'Private matches' })).toBeNull();
  });

  it('creates a match from the dialog, sending the day at midnight UTC', async () => {
    server.on('POST', '/api/v1/private-environment/matches', (req, res) => {
      const created = privateMatch('p2', JSON.parse(req.body) as Partial<Match>);
      stored = [...stored, created];
      sendJson(res, 201, { data: created });
    });
    const section = await open();
    await within(section).findByRole('button', { name: 'Private Match vs Local Club' });

    fireEvent.click(within(section).getByRole('button', { name: 'New private match' }));
    const dialog = await screen.findByRole('dialog', { name: 'New private match' });
    expect(
      within(dialog).getByText('A personal match, visible only to you — add scout files and video without a league or team.'),
    ).toBeTruthy();
    expect(within(dialog).getByLabelText('Opponent').getAttribute('placeholder')).toBe('e.g. Local Club');
    fireEvent.change(within(dialog).getByLabelText('Opponent'), { target: { value: '  Volley Sud ' } });
    fireEvent.change(within(dialog).getByLabelText('Date'), { target: { value: '2025-12-06' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create' }));

    expect(await screen.findByText('Match created')).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(bodies('POST')).toEqual([
      ['/api/v1/private-environment/matches', JSON.stringify({ opponent_name: 'Volley Sud', date: '2025-12-06T00:00:00Z' })],
    ]);
    expect(await within(section).findByRole('button', { name: 'Private Match vs Volley Sud' })).toBeTruthy();
    expect(within(section).getByText('06 Dec 2025 | TBD')).toBeTruthy();
  });

  it('edits a match with its values filled in', async () => {
    server.on('PUT', '/api/v1/private-environment/matches/p1', (req, res) => {
      stored = [{ ...stored[0]!, ...(JSON.parse(req.body) as Partial<Match>) }];
      sendJson(res, 200, { data: stored[0] });
    });
    const section = await open();
    fireEvent.keyDown(await within(section).findByRole('button', { name: 'Actions for Private Match vs Local Club' }), { key: 'Enter' });
    fireEvent.click(await screen.findByRole('menuitem', { name: 'Edit' }));
    const dialog = await screen.findByRole('dialog', { name: 'Edit private match' });
    expect(within(dialog).getByLabelText<HTMLInputElement>('Opponent').value).toBe('Local Club');
    expect(within(dialog).getByLabelText<HTMLInputElement>('Location').value).toBe('Gym');
    expect(within(dialog).getByLabelText<HTMLInputElement>('Date').value).toBe('2025-11-02');
    fireEvent.change(within(dialog).getByLabelText('Location'), { target: { value: 'PalaSport' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));

    expect(await screen.findByText('Match updated')).toBeTruthy();
    expect(bodies('PUT')).toEqual([
      [
        '/api/v1/private-environment/matches/p1',
        JSON.stringify({ opponent_name: 'Local Club', location: 'PalaSport', date: '2025-11-02T00:00:00Z' }),
      ],
    ]);
  });

  it('clears the fields the user emptied when saving an edit', async () => {
    server.on('PUT', '/api/v1/private-environment/matches/p1', (req, res) => {
      const sent = JSON.parse(req.body) as Record<string, unknown>;
      stored = [{ ...stored[0]!, ...sent, location: (sent.location as string | null) ?? undefined }];
      sendJson(res, 200, { data: stored[0] });
    });
    const section = await open();
    fireEvent.keyDown(await within(section).findByRole('button', { name: 'Actions for Private Match vs Local Club' }), { key: 'Enter' });
    fireEvent.click(await screen.findByRole('menuitem', { name: 'Edit' }));
    const dialog = await screen.findByRole('dialog', { name: 'Edit private match' });
    fireEvent.change(within(dialog).getByLabelText('Location'), { target: { value: '' } });
    fireEvent.change(within(dialog).getByLabelText('Date'), { target: { value: '' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));

    await waitFor(() =>
      expect(bodies('PUT')).toEqual([
        ['/api/v1/private-environment/matches/p1', JSON.stringify({ opponent_name: 'Local Club', location: null, date: null })],
      ]),
    );
    expect(await screen.findByText('Match updated')).toBeTruthy();
  });

  it('keeps the dialog and what was typed when the service refuses, showing its message', async () => {
    server.on('POST', '/api/v1/private-environment/matches', (_req, res) => sendJson(res, 400, { message: 'date is not a day' }));
    const section = await open();
    fireEvent.click(within(section).getByRole('button', { name: 'New private match' }));
    const dialog = await screen.findByRole('dialog', { name: 'New private match' });
    fireEvent.change(within(dialog).getByLabelText('Opponent'), { target: { value: 'Volley Sud' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Create' }));
    expect(await screen.findByText('Date is not a day')).toBeTruthy();
    expect(within(dialog).getByLabelText<HTMLInputElement>('Opponent').value).toBe('Volley Sud');
  });

  it('deletes a match after asking', async () => {
    server.on('DELETE', '/api/v1/private-environment/matches/p1', (_req, res) => {
      stored = [];
      sendJson(res, 200, { data: null });
    });
    const section = await open();
    fireEvent.keyDown(await within(section).findByRole('button', { name: 'Actions for Private Match vs Local Club' }), { key: 'Enter' });
    fireEvent.click(await screen.findByRole('menuitem', { name: 'Delete' }));
    const confirm = await screen.findByRole('alertdialog', { name: 'Delete this match?' });
    expect(
      within(confirm).getByText(
        'This permanently deletes Private Match vs Local Club — its scout files and video included. This cannot be undone.',
      ),
    ).toBeTruthy();
    fireEvent.click(within(confirm).getByRole('button', { name: 'Delete' }));
    expect(await screen.findByText('Match deleted')).toBeTruthy();
    expect(await within(section).findByText('No private matches yet.')).toBeTruthy();
    expect(bodies('DELETE')).toEqual([['/api/v1/private-environment/matches/p1', '']]);
  });
});
