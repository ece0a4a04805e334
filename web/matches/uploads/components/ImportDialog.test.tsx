import { act, fireEvent, renderHook, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AppToaster } from '../../../core/toast/AppToaster';
import { panelTestServer } from '../../../test/analysisPanelServer';
import { installFakeHost, type FakeHost } from '../../../test/fakeHost';
import { sendJson, startLoopbackServer } from '../../../test/loopbackServer';
import type { Match } from '../../catalogue/types';
import { testLeague } from '../../explorer/fixtures/leagues';
import { clearUpload, useUploadTasks } from '../uploadTasks';
import { ImportDialog } from './ImportDialog';


const LEAGUES = [
  testLeague('a1', 'Serie A1', [
    { id: 'a1-25', edition_year: '2025/26' },
    { id: 'a1-24', edition_year: '2024/25' },
  ]),
  testLeague('bl', 'Bundesliga', [{ id: 'bl-25', edition_year: '2025/26' }], { country: 'Germany', gender: 'male' }),
  testLeague('x', 'Closed League', [{ id: 'x-25', edition_year: '2025/26', accessible: false }]),
];

function fixture(id: string, editionId: string, home: string, away: string, fields: Partial<Match> = {}): Match {
  return {
    id,
    edition_id: editionId,
    edition_year: editionId.endsWith('25') ? '2025/26' : '2024/25',
    home_team_id: `${id}-h`,
    away_team_id: `${id}-a`,
    home_team_name: home,
    away_team_name: away,
    is_private: false,
    ...fields,
  } as Match;
}

const CONEGLIANO = fixture('m1', 'a1-25', 'Conegliano', 'Scandicci', { date: '2025-10-05T18:00:00Z', round: 'Round 1' });
const BERLIN = fixture('m2', 'bl-25', 'Berlin', 'Friedrichshafen', { date: '2025-10-12T18:00:00Z' });
const NOVARA = fixture('m3', 'a1-24', 'Novara', 'Milano');

// The user may upload for Conegliano's home team in its edition, nowhere else.
const MEMBERSHIPS = [{ edition_id: 'a1-25', team_id: 'm1-h', permissions: ['upload_scout'] }];

const SCOUT_HEADER = [
  '[3DATAVOLLEYSCOUT]',
  'GENERATOR-NAM:Marta',
  'LASTCHANGE-NAM:Luca',
  '[3MATCH]',
  '05/10/2025;18.00;;Serie A1;Regular;',
  '[3TEAMS]',
  '1;Conegliano;3;',
  '2;Scandicci;1;',
  '[3MORE]',
  'Rossi, Bianchi;;;;PalaVerde;',
  '',
].join('\r\n');

const { server, render } = panelTestServer(startLoopbackServer);
let host: FakeHost;

beforeEach(() => {
  server.on('GET', '/leagues', (_req, res) => sendJson(res, 200, { data: LEAGUES }));
  server.on('GET', '/teams/my-memberships', (_req, res) => sendJson(res, 200, { data: MEMBERSHIPS }));
  server.on('GET', '/matches', (req, res) => {
    const edition = new URL(req.url, 'http://loopback').searchParams.get('edition_id');
    if (edition === 'a1-25') return sendJson(res, 200, { data: { items: [CONEGLIANO], total: 1 } });
    sendJson(res, 200, { data: { items: [NOVARA, CONEGLIANO, BERLIN], total: 740 } });
  });
  host = installFakeHost('linux');
  host.answer('read_file_chunk', () => Array.from(new TextEncoder().encode(SCOUT_HEADER)));
});

afterEach(() => {
  clearUpload('m1');
});

function renderDialog(path: string) {
  const onClose = vi.fn();
  render(
    <>
      <ImportDialog path={path} onClose={onClose} />
      <AppToaster />
    </>,
  );
  return onClose;
}

const dialog = () => screen.getByRole('dialog');
const rows = () => within(within(dialog()).getByRole('listbox', { name: 'Matches' })).getAllByRole('option');
const rowTexts = () => rows().map((row) => Array.from(row.children).map((part) => part.textContent));
const row = (title: string) => rows().find((option) => option.textContent?.startsWith(title))!;
const uploadButton = (name = 'Upload Scout') => within(dialog()).getByRole('button', { name }) as HTMLButtonElement;
const search = () => within(dialog()).getByRole('searchbox', { name: 'Search by team name' });

async function chooseFilter(label: string, option: string) {
  fireEvent.click(within(dialog()).getByRole('button', { name: new RegExp(`^${label}:`) }));
  fireEvent.click(within(within(dialog()).getByRole('listbox', { name: label })).getByRole('option', { name: option }));
}

const filterOptions = (label: string) => {
  fireEvent.click(within(dialog()).getByRole('button', { name: new RegExp(`^${label}:`) }));
  const names = within(within(dialog()).getByRole('listbox', { name: label })).getAllByRole('option').map((option) => option.textContent);
  fireEvent.keyDown(within(dialog()).getByRole('listbox', { name: label }), { key: 'Escape' });
  return names;
};

const toastTexts = () => [...document.querySelectorAll('[data-sonner-toast] [data-title]')].map((element) => element.textContent);

describe('the import dialog', () => {
  it("names the file and what its header says, lists the newest matches first with what the user may not choose, and says what is left out", async () => {
    renderDialog('/home/ana/final.dvw');
    expect(await screen.findByRole('dialog', { name: 'Import Scout File' })).toBeTruthy();
    expect(within(dialog()).getByText('final.dvw — select the match to attach this scout to.')).toBeTruthy();
    expect(
      await within(dialog()).findByText(
        'Conegliano vs Scandicci · Serie A1 · 05/10/2025 18.00 · PalaVerde · Rossi, Bianchi · scouted by Marta · rescouted by Luca',
      ),
    ).toBeTruthy();
    expect(document.activeElement).toBe(search());

    await waitFor(() => expect(rows()).toHaveLength(3));
    await waitFor(() => expect(row('Conegliano vs Scandicci').getAttribute('aria-disabled')).toBeNull());
    expect(rowTexts()).toEqual([
      ['Berlin vs Friedrichshafen', '12 Oct 2025', 'No upload access'],
      ['Conegliano vs Scandicci', '05 Oct 2025 · Round 1', '2025/26'],
      ['Novara vs Milano', '', 'No upload access'],
    ]);
    expect(
      within(dialog()).getByText(
        '2 matches are shown but not selectable — uploading needs rights on one of the two teams. ' +
          'Showing the 3 most recent of 740 matches in this edition — older ones are not searchable here. ' +
          'Drop the file directly on a match in the sidebar to attach it without searching.',
      ),
    ).toBeTruthy();

    expect(uploadButton().disabled).toBe(true);
    fireEvent.click(row('Berlin vs Friedrichshafen'));
    expect(uploadButton().disabled).toBe(true);
    fireEvent.click(row('Conegliano vs Scandicci'));
    expect(row('Conegliano vs Scandicci').getAttribute('aria-selected')).toBe('true');
    expect(uploadButton().disabled).toBe(false);
  });

  it('narrows the list by team name and gender, each change dropping the chosen match', async () => {
    renderDialog('/home/ana/final.dvw');
    await waitFor(() => expect(row('Conegliano vs Scandicci').getAttribute('aria-disabled')).toBeNull());
    fireEvent.click(row('Conegliano vs Scandicci'));

    fireEvent.change(search(), { target: { value: 'SCAND' } });
    expect(rowTexts().map(([title]) => title)).toEqual(['Conegliano vs Scandicci']);
    expect(uploadButton().disabled).toBe(true);
    fireEvent.change(search(), { target: { value: 'Perugia' } });
    expect(within(dialog()).getByText('No team matching "Perugia" in this edition')).toBeTruthy();
    fireEvent.change(search(), { target: { value: '' } });

    fireEvent.click(within(dialog()).getByRole('radio', { name: 'Men' }));
    expect(rowTexts().map(([title]) => title)).toEqual(['Berlin vs Friedrichshafen']);
    fireEvent.change(search(), { target: { value: 'Novara' } });
    expect(within(dialog()).getByText('No team matching "Novara" in this edition')).toBeTruthy();
    fireEvent.change(search(), { target: { value: '' } });
    fireEvent.click(within(dialog()).getByRole('radio', { name: 'Women' }));
    expect(rowTexts().map(([title]) => title)).toEqual(['Conegliano vs Scandicci', 'Novara vs Milano']);
  });

  it('offers the accessible competitions and editions; a competition resets the edition, an edition asks for its own matches', async () => {
    renderDialog('/home/ana/final.dvw');
    await waitFor(() => expect(rows()).toHaveLength(3));
    // The competitions come with the leagues, which may still be on their way.
    fireEvent.click(within(dialog()).getByRole('button', { name: /^Competition:/ }));
    expect(await within(dialog()).findByRole('option', { name: 'Bundesliga (Men)' })).toBeTruthy();
    fireEvent.keyDown(within(dialog()).getByRole('listbox', { name: 'Competition' }), { key: 'Escape' });
    expect(filterOptions('Competition')).toEqual(['All competitions', 'Bundesliga (Men)', 'Serie A1 (Women)']);
    // Newest years first.
    expect(filterOptions('Edition')).toEqual(['All editions', '2025/26 · Serie A1 (Women)', '2025/26 · Bundesliga (Men)', '2024/25 · Serie A1 (Women)']);

    await chooseFilter('Competition', 'Serie A1 (Women)');
    expect(rowTexts().map(([title]) => title)).toEqual(['Conegliano vs Scandicci', 'Novara vs Milano']);
    expect(filterOptions('Edition')).toEqual(['All editions', '2025/26', '2024/25']);

    fireEvent.click(within(dialog()).getByRole('button', { name: /^Edition:/ }));
    fireEvent.change(within(dialog()).getByRole('searchbox', { name: 'Search editions…' }), { target: { value: '2024' } });
    expect(within(within(dialog()).getByRole('listbox', { name: 'Edition' })).getAllByRole('option').map((option) => option.textContent)).toEqual([
      '2024/25',
    ]);
    fireEvent.keyDown(within(dialog()).getByRole('listbox', { name: 'Edition' }), { key: 'Escape' });
    expect(screen.getByRole('dialog')).toBeTruthy();

    await chooseFilter('Edition', '2025/26');
    await waitFor(() => expect(rowTexts()).toEqual([['Conegliano vs Scandicci', '05 Oct 2025 · Round 1']]));
    expect(server.requests.some((request) => request.url.includes('edition_id=a1-25'))).toBe(true);
    expect(within(dialog()).queryByText(/Showing the/)).toBeNull();
    fireEvent.change(search(), { target: { value: 'Berlin' } });
    expect(within(dialog()).getByText('No team matching "Berlin" in 2025/26 · Serie A1 (Women)')).toBeTruthy();

    await chooseFilter('Competition', 'Bundesliga (Men)');
    expect(within(dialog()).getByRole('button', { name: /^Edition:/ }).textContent).toContain('All editions');
  });

  it('uploads a scout file to the chosen match after closing, with a loading toast meanwhile', async () => {
    host.answer('read_file_as_base64', () => btoa(SCOUT_HEADER));
    server.on('POST', '/matches/m1/upload-scout', (_req, res) =>
      sendJson(res, 200, { data: { scout_url: 'scouts/m1.dvw', validation: { matched: true, status: 'ok' } } }),
    );
    server.on('GET', '/matches/m1', (_req, res) => sendJson(res, 200, { data: { ...CONEGLIANO, aggregated: true } }));
    const onClose = renderDialog('/home/ana/final.dvw');
    await waitFor(() => expect(row('Conegliano vs Scandicci').getAttribute('aria-disabled')).toBeNull());
    fireEvent.click(row('Conegliano vs Scandicci'));
    fireEvent.click(uploadButton());

    expect(onClose).toHaveBeenCalledTimes(1);
    expect(await screen.findByText('Uploading final.dvw…')).toBeTruthy();
    expect(await screen.findByText('Scout attached to Conegliano vs Scandicci')).toBeTruthy();
    await waitFor(() => expect(toastTexts()).not.toContain('Uploading final.dvw…'));
    const upload = server.requests.find((request) => request.pathname === '/matches/m1/upload-scout');
    expect(upload?.body).toContain('filename="final.dvw"');
    expect(upload?.body).toContain('[3TEAMS]');
    await waitFor(() => expect(server.requests.some((request) => request.method === 'GET' && request.pathname === '/matches/m1')).toBe(true));
  });

  it('says the scout file could not be imported when the host cannot read it', async () => {
    host.answer('read_file_as_base64', () => {
      throw 'Failed to read file: permission denied';
    });
    renderDialog('/home/ana/final.dvw');
    await waitFor(() => expect(row('Conegliano vs Scandicci').getAttribute('aria-disabled')).toBeNull());
    fireEvent.click(row('Conegliano vs Scandicci'));
    fireEvent.click(uploadButton());
    expect(await screen.findByText('Failed to import scout file')).toBeTruthy();
    expect(server.requests.some((request) => request.pathname === '/matches/m1/upload-scout')).toBe(false);
  });

  it('keeps a video until the host gives its size, cannot be closed meanwhile, then streams it as a background upload', async () => {
    let giveSize: (size: number) => void = () => undefined;
    host.answer('file_size', () => new Promise<number>((resolve) => (giveSize = resolve)));
    server.on('POST', '/matches/m1/upload-video/init', (_req, res) => sendJson(res, 500, { message: 'Storage offline' }));
    const onClose = renderDialog('C:\\Videos\\final.mp4');
    expect(await screen.findByRole('dialog', { name: 'Import Video' })).toBeTruthy();
    expect(within(dialog()).getByText('final.mp4 — select the match to attach this video to.')).toBeTruthy();
    await waitFor(() => expect(row('Conegliano vs Scandicci').getAttribute('aria-disabled')).toBeNull());
    fireEvent.click(row('Conegliano vs Scandicci'));
    const tasks = renderHook(() => useUploadTasks());

    fireEvent.click(uploadButton('Upload Video'));
    await waitFor(() => expect(uploadButton('Upload Video').disabled).toBe(true));
    fireEvent.keyDown(dialog(), { key: 'Escape' });
    expect(onClose).not.toHaveBeenCalled();
    expect((within(dialog()).getByRole('button', { name: 'Cancel' }) as HTMLButtonElement).disabled).toBe(true);

    await act(async () => giveSize(10));
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    await waitFor(() => expect(tasks.result.current[0]).toMatchObject({ matchId: 'm1', filename: 'final.mp4', matchLabel: 'Conegliano vs Scandicci' }));
    await waitFor(() => expect(tasks.result.current[0]).toMatchObject({ status: 'error', error: 'Storage offline' }));
    expect(host.calls.find((call) => call.command === 'file_size')?.args).toEqual({ path: 'C:\\Videos\\final.mp4' });
  });

  it('tells a host that cannot size files to update, and stays open', async () => {
    const onClose = renderDialog('/v/final.mp4');
    await waitFor(() => expect(row('Conegliano vs Scandicci').getAttribute('aria-disabled')).toBeNull());
    fireEvent.click(row('Conegliano vs Scandicci'));
    fireEvent.click(uploadButton('Upload Video'));
    expect(
      await screen.findByText(
        'This app version cannot read video files from disk. Update the desktop app, or open the match and use its video upload.',
      ),
    ).toBeTruthy();
    expect(onClose).not.toHaveBeenCalled();
    expect(uploadButton('Upload Video').disabled).toBe(false);
  });
});
