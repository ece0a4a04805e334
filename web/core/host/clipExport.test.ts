import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { exportClipToDownloads, saveFileInBrowser, type ClipExportRequest } from './clipExport';
import { NO_HOST_ERROR } from './invoke';

const request: ClipExportRequest = {
  method: 'POST',
  url: 'http://127.0.0.1:8787/api/v1/matches/m1/actions/a7/export',
  body: { video_time: 42.5, padding: { before_seconds: 1, after_seconds: 3 } },
  token: 'access-1',
  filename: 'Action_a7.mp4',
};

describe('clip export through the host', () => {
  it('hands the request to export_clip and yields the saved path', async () => {
    const host = installFakeHost('windows');
    host.answer('export_clip', () => 'C:\\Users\\coach\\Downloads\\Action_a7 (1).mp4');
    await expect(exportClipToDownloads(request)).resolves.toBe('C:\\Users\\coach\\Downloads\\Action_a7 (1).mp4');
    expect(host.calls).toEqual([{ command: 'export_clip', args: { ...request } }]);
  });

  it("fails with the host's own text", async () => {
    installFakeHost('windows').answer('export_clip', () => {
      throw 'Export failed with status 401 Unauthorized';
    });
    const failure = await exportClipToDownloads(request).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(Error);
    expect((failure as Error).message).toBe('Export failed with status 401 Unauthorized');
  });

  it('fails plainly without a host', async () => {
    await expect(exportClipToDownloads(request)).rejects.toThrow(NO_HOST_ERROR);
  });
});

describe('saving a file in the browser', () => {
  const clicked: { href: string; download: string; attached: boolean }[] = [];
  const revoked: string[] = [];

  beforeEach(() => {
    clicked.length = 0;
    revoked.length = 0;
    vi.useFakeTimers();
    // jsdom has no object URLs and does not follow links.
    vi.stubGlobal('URL', Object.assign(class extends URL {}, {
      createObjectURL: (blob: Blob) => `blob:test/${blob.size}`,
      revokeObjectURL: (address: string) => revoked.push(address),
    }));
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push({ href: this.href, download: this.download, attached: document.body.contains(this) });
    });
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  it('clicks a temporary link to the file under its name, then frees the link', () => {
    saveFileInBrowser(new Blob(['mp4 bytes']), 'Rallyscope_clips.mp4');
    expect(clicked).toEqual([{ href: 'blob:test/9', download: 'Rallyscope_clips.mp4', attached: true }]);
    expect(document.querySelector('a[download]')).toBeNull();
    expect(revoked).toEqual([]);
    vi.runAllTimers();
    expect(revoked).toEqual(['blob:test/9']);
  });
});
