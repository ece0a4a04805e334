import { act, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { panelTestServer } from '../../../test/analysisPanelServer';
import { installFakeHost, type FakeHost } from '../../../test/fakeHost';
import { sendJson, startLoopbackServer } from '../../../test/loopbackServer';
import { DROP_MATCH_ATTRIBUTE, registerDropTarget, useDropHoverMatchId } from '../dropTargets';
import { DesktopDropLayer } from './DesktopDropLayer';


// jsdom lays nothing out: rows are stacked 100 px high from the top, as the
// page would have them, and the point lookup follows that.
const ROW_HEIGHT = 100;

function HoverProbe() {
  return <output data-testid="hovered">{useDropHoverMatchId() ?? 'none'}</output>;
}

const { server, render } = panelTestServer(startLoopbackServer);
let host: FakeHost;

beforeEach(() => {
  server.on('GET', '/leagues', (_req, res) => sendJson(res, 200, { data: [] }));
  server.on('GET', '/teams/my-memberships', (_req, res) => sendJson(res, 200, { data: [] }));
  server.on('GET', '/matches', (_req, res) => sendJson(res, 200, { data: { items: [], total: 0 } }));
  host = installFakeHost('windows');
  host.answer('plugin:window|scale_factor', () => 2);
  host.answer('read_file_chunk', () => []);
  document.elementFromPoint = (_x: number, y: number) => {
    const rows = document.querySelectorAll(`[${DROP_MATCH_ATTRIBUTE}] span`);
    return rows[Math.floor(y / ROW_HEIGHT)] ?? document.body;
  };
});

afterEach(() => {
  vi.useRealTimers();
});

function renderLayer() {
  render(
    <>
      <div data-drop-match-id="m1">
        <span>Perugia vs Modena</span>
      </div>
      <div data-drop-match-id="m2">
        <span>Trento vs Monza</span>
      </div>
      <HoverProbe />
      <DesktopDropLayer />
    </>,
  );
}

const emit = (type: string, paths: string[], x: number, y: number) => act(() => host.emit('drag-drop', { type, paths, position: { x, y } }));
const hovered = () => screen.getByTestId('hovered').textContent;
const hint = () => screen.queryByText('Drop on a match to attach');

describe('files dragged onto the desktop window', () => {
  it('show the hint for scout or video files, hidden while a match row is hovered, which is highlighted', async () => {
    renderLayer();
    // Let the scale factor arrive.
    await act(() => Promise.resolve());

    emit('enter', ['/home/ana/notes.txt'], 300, 500);
    expect(hint()).toBeNull();
    emit('leave', [], 0, 0);

    emit('enter', ['/home/ana/notes.txt', '/home/ana/final.dvw'], 300, 500);
    expect(hint()).toBeTruthy();
    expect(screen.getByText('Or drop anywhere to choose the match')).toBeTruthy();
    expect(hovered()).toBe('none');

    emit('over', ['/home/ana/final.dvw'], 300, 150);
    expect(hovered()).toBe('m2');
    expect(hint()).toBeNull();

    emit('over', ['/home/ana/final.dvw'], 300, 500);
    expect(hovered()).toBe('none');
    expect(hint()).toBeTruthy();

    emit('over', ['/home/ana/final.dvw'], 300, 50);
    emit('leave', [], 0, 0);
    expect(hovered()).toBe('none');
    expect(hint()).toBeNull();
  });

  it('read positions in physical pixels from the first one beyond the window on', async () => {
    renderLayer();
    await act(() => Promise.resolve());
    const { innerWidth, innerHeight } = window;

    emit('enter', ['/v/final.mp4'], 10, 150);
    expect(hovered()).toBe('m2');
    // Just past the edge by one pixel still counts as inside.
    emit('over', ['/v/final.mp4'], innerWidth + 1, 150);
    expect(hovered()).toBe('m2');
    emit('over', ['/v/final.mp4'], innerWidth + 2, 150);
    expect(hovered()).toBe('m1');
    // From now on even positions inside the window are halved.
    emit('over', ['/v/final.mp4'], 10, 150);
    expect(hovered()).toBe('m1');
    emit('over', ['/v/final.mp4'], 10, innerHeight);
    expect(hovered()).toBe('none');
  });

  it("hand a managed row's drop to its handler, only attachable paths, and once when repeated within a second", async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2025-10-05T18:00:00Z'));
    const handler = vi.fn();
    const unregister = registerDropTarget('m1', handler);
    renderLayer();
    const paths = ['/s/final.dvw', '/s/notes.txt', 'C:\\clips\\final.MP4'];

    emit('drop', paths, 10, 50);
    expect(handler.mock.calls).toEqual([[['/s/final.dvw', 'C:\\clips\\final.MP4']]]);
    vi.setSystemTime(new Date('2025-10-05T18:00:00.999Z'));
    emit('drop', [...paths].reverse(), 10, 50);
    expect(handler).toHaveBeenCalledTimes(1);
    emit('drop', ['/s/final.dvw'], 10, 50);
    expect(handler).toHaveBeenCalledTimes(2);
    vi.setSystemTime(new Date('2025-10-05T18:00:02Z'));
    emit('drop', ['/s/final.dvw'], 10, 50);
    expect(handler).toHaveBeenCalledTimes(3);
    emit('drop', ['/s/notes.txt'], 10, 50);
    expect(handler).toHaveBeenCalledTimes(3);

    unregister();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('open the import dialog for the first file when no managed row takes the drop', async () => {
    const handler = vi.fn();
    const unregister = registerDropTarget('m1', handler);
    renderLayer();

    emit('drop', ['/s/readme.txt', '/v/final.mp4', '/s/final.dvw'], 300, 150);
    expect(await screen.findByRole('dialog', { name: 'Import Video' })).toBeTruthy();
    expect(screen.getByText('final.mp4 — select the match to attach this video to.')).toBeTruthy();
    expect(handler).not.toHaveBeenCalled();
    unregister();
  });
});
