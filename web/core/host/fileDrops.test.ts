import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { listenFileDrops, readFileDropEvent } from './fileDrops';

describe('file drops from the desktop window', () => {
  afterEach(() => {
    delete window.__RS_HOST__;
  });

  it.each([
    ['a drop with paths', { type: 'drop', paths: ['/tmp/a.dvw', '/tmp/b.mp4'], position: { x: 10, y: 20 } },
      { type: 'drop', paths: ['/tmp/a.dvw', '/tmp/b.mp4'], position: { x: 10, y: 20 } }],
    ['a leave without paths', { type: 'leave', position: { x: 0, y: 0 } }, { type: 'leave', paths: [], position: { x: 0, y: 0 } }],
    ['non-text paths and a missing position', { type: 'over', paths: ['/a', 3, null] },
      { type: 'over', paths: ['/a'], position: { x: 0, y: 0 } }],
    ['an unknown phase', { type: 'hover', paths: ['/a'] }, null],
    ['no object at all', 'drop', null],
  ])('reads %s', (_name, payload, expected) => {
    expect(readFileDropEvent(payload)).toEqual(expected);
  });

  it('hands well-formed events to the handler until unlistened', () => {
    const host = installFakeHost('linux');
    const handler = vi.fn();
    const unlisten = listenFileDrops(handler);
    host.emit('drag-drop', { type: 'enter', paths: ['/tmp/x.dvw'], position: { x: 5, y: 6 } });
    host.emit('drag-drop', { type: 'bogus' });
    unlisten();
    host.emit('drag-drop', { type: 'drop', paths: ['/tmp/x.dvw'], position: { x: 5, y: 6 } });
    expect(handler.mock.calls).toEqual([[{ type: 'enter', paths: ['/tmp/x.dvw'], position: { x: 5, y: 6 } }]]);
  });

  it('does nothing in a browser', () => {
    const handler = vi.fn();
    expect(() => listenFileDrops(handler)()).not.toThrow();
    expect(handler).not.toHaveBeenCalled();
  });
});
