import { describe, expect, it } from 'vitest';
import type { ScoutValidation } from './api/scoutUploadApi';
import { scoutAnnouncement, shouldAnnounce } from './scoutAnnouncement';

const verdict = (status: string | null, extra: Partial<ScoutValidation> = {}): ScoutValidation => ({
  matched: status === 'ok' || status === 'swapped',
  status,
  scout_home: 'Perugia',
  scout_away: 'Modena',
  ...extra,
});

describe('the scout upload announcement', () => {
  it.each([
    ['matching teams', verdict('ok'), 'Perugia vs Modena', { tone: 'success', text: 'Scout attached to Perugia vs Modena' }],
    ['swapped teams', verdict('swapped'), 'Perugia vs Modena', { tone: 'success', text: 'Scout attached to Perugia vs Modena' }],
    ['no match label', verdict('ok'), undefined, { tone: 'success', text: 'Scout file uploaded' }],
    [
      'mismatching teams',
      verdict('mismatch'),
      'Perugia vs Modena',
      {
        tone: 'warn',
        text: "Uploaded to Perugia vs Modena, but check it: This file's teams are not the two teams scheduled for this match. The file says Perugia vs Modena.",
      },
    ],
    [
      'one matching team without a label, the file naming one side',
      verdict('partial', { scout_away: ' ' }),
      undefined,
      {
        tone: 'warn',
        text: "Uploaded, but check this file: Only one of this file's teams matches this match. The file says Perugia vs —.",
      },
    ],
    [
      'unknown teams, the file naming none',
      verdict('unknown', { scout_home: null, scout_away: null }),
      'A vs B',
      {
        tone: 'warn',
        text: "Uploaded to A vs B, but check it: This file's team names could not be matched to any team — usually a missing team alias.",
      },
    ],
    [
      'no verdict at all',
      null,
      'A vs B',
      {
        tone: 'warn',
        text: "Uploaded to A vs B, but check it: This file's team names could not be matched to any team — usually a missing team alias.",
      },
    ],
  ])('for %s', (_case, validation, label, expected) => {
    expect(scoutAnnouncement(validation, label)).toEqual(expected);
  });

  it.each([
    [false, null, true],
    [false, verdict('mismatch'), true],
    [true, verdict('ok'), true],
    [true, verdict('mismatch'), false],
    [true, null, false],
  ])('with inline validation %s and the verdict %j, is made: %s', (inline, validation, made) => {
    expect(shouldAnnounce(validation, inline)).toBe(made);
  });
});
