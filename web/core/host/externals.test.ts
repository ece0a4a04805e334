import { describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { showMessageBox } from './dialogs';
import { openExternalLink } from './openExternal';
import { windowScaleFactor } from './windowControls';

describe('external links', () => {
  it('open in the system browser from the host', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    const host = installFakeHost('windows');
    host.answer('plugin:opener|open_url', () => null);
    await openExternalLink('https://help.example.test/');
    expect(host.calls).toEqual([{ command: 'plugin:opener|open_url', args: { url: 'https://help.example.test/' } }]);
    expect(open).not.toHaveBeenCalled();
  });

  it('open a new tab in a browser', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await openExternalLink('https://help.example.test/');
    expect(open).toHaveBeenCalledWith('https://help.example.test/', '_blank', 'noopener,noreferrer');
  });
});

describe('message boxes', () => {
  it('use the native dialog in the host', async () => {
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    const host = installFakeHost('windows');
    host.answer('plugin:dialog|message', () => null);
    await showMessageBox('Update failed', { title: 'Rallyscope', kind: 'error' });
    expect(host.calls).toEqual([
      { command: 'plugin:dialog|message', args: { message: 'Update failed', title: 'Rallyscope', kind: 'error' } },
    ]);
    expect(alert).not.toHaveBeenCalled();
  });

  it("fall back to the browser's alert", async () => {
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    await showMessageBox('Update failed', { title: 'Rallyscope' });
    expect(alert).toHaveBeenCalledWith('Rallyscope\n\nUpdate failed');
  });
});

describe('scale factor', () => {
  it('comes from the host, and is unknown elsewhere', async () => {
    await expect(windowScaleFactor()).resolves.toBeUndefined();
    installFakeHost('linux').answer('plugin:window|scale_factor', () => 1.5);
    await expect(windowScaleFactor()).resolves.toBe(1.5);
  });
});
