import { describe, expect, it } from 'vitest';
import {
  needsPrimaryConfirmation,
  primaryConfirmationLines,
  teamMatchStatusText,
  teamMatchStatusTone,
} from './teamMatchStatus';

describe('team match status', () => {
  it.each([
    ['mismatch', 'warn', "This file's teams are not the two teams scheduled for this match."],
    ['partial', 'warn', "Only one of this file's teams matches this match."],
    ['unknown', 'info', "This file's team names could not be matched to any team — usually a missing team alias."],
    [
      'swapped',
      null,
      'Home and away are reversed in this file, which is normal — the scout records their own team as home.',
    ],
    ['ok', null, "This file's teams match this match."],
    [null, null, null],
    ['something-new', null, null],
    ['toString', null, null],
  ])('%j has tone %j and text %j', (status, tone, text) => {
    expect(teamMatchStatusTone(status)).toBe(tone);
    expect(teamMatchStatusText(status)).toBe(text);
  });

  it.each([
    ['mismatch', true],
    ['partial', true],
    ['unknown', false],
    ['ok', false],
    [undefined, false],
  ] as const)('a %j file needs confirmation before becoming primary: %j', (status, asks) => {
    expect(needsPrimaryConfirmation({ team_match_status: status })).toBe(asks);
  });

  it('explain the primary choice with the status, the declared teams and the match', () => {
    const file = { team_match_status: 'mismatch', scout_home_name: 'Perugia', scout_away_name: 'Verona' } as const;
    expect(primaryConfirmationLines(file, 'Perugia vs Modena')).toEqual([
      "This file's teams are not the two teams scheduled for this match.",
      'The file declares: Perugia vs Verona.',
      'The primary scout is the only file Edition analytics reads, so this would make it the source for Perugia vs Modena.',
    ]);
  });

  it('leave out the declared teams when the file names none', () => {
    expect(primaryConfirmationLines({ team_match_status: 'partial' }, 'this match')).toEqual([
      "Only one of this file's teams matches this match.",
      'The primary scout is the only file Edition analytics reads, so this would make it the source for this match.',
    ]);
  });
});
