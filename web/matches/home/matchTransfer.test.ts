import { describe, expect, it } from 'vitest';
import { matchTransfer, type TransferSources } from './matchTransfer';

const others = [{ match_id: 'm1', league_id: 'l', league_edition_id: 'e', percentage: 40 }];

describe('match card progress', () => {
  it.each<[string, TransferSources, ReturnType<typeof matchTransfer>]>([
    ['nothing runs', { uploadsInProgress: [] }, null],
    ['somebody uploads', { uploadsInProgress: others }, { kind: 'other-upload', label: 'Someone · Uploading video', percentage: 40 }],
    [
      'the user downloads while somebody uploads',
      { ownDownloads: [{ matchId: 'm1', percentage: 70 }], uploadsInProgress: others },
      { kind: 'own-download', label: 'Downloading video', percentage: 70 },
    ],
    [
      'the user uploads and downloads',
      { ownUploads: [{ matchId: 'm1', percentage: 12 }], ownDownloads: [{ matchId: 'm1', percentage: 70 }], uploadsInProgress: others },
      { kind: 'own-upload', label: 'Uploading video', percentage: 12 },
    ],
    ['transfers run for other matches', { ownUploads: [{ matchId: 'm2', percentage: 5 }], uploadsInProgress: [{ ...others[0]!, match_id: 'm3' }] }, null],
  ])('when %s', (_case, sources, expected) => {
    expect(matchTransfer('m1', sources)).toEqual(expected);
  });
});
