import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { readScoutHeader, SCOUT_HEADER_BYTES, scoutHeaderLine } from './scoutHeader';

// The repository's copies of real DataVolley files.
const fixture = (name: string) => new Uint8Array(readFileSync(join(__dirname, '../../../fixtures/scout', name)));

/** A file as DataVolley writes it: Windows-1252, lines ending in CR LF. */
function dvw(lines: string[]): Uint8Array {
  const text = lines.join('\r\n');
  // Every character used below fits in one Windows-1252 byte; "€" is 0x80 there.
  return Uint8Array.from(text, (character) => (character === '€' ? 0x80 : character.charCodeAt(0)));
}

describe('scout file headers', () => {
  it('are read from a real file', () => {
    expect(readScoutHeader(fixture('PM06.dvw'))).toEqual({
      homeTeam: 'ACH Volley',
      awayTeam: 'Maribor',
      matchDate: '12/28/2012',
      matchTime: '20.00.00',
      competition: '1. DOL Radenska Classic - Pokal moški',
      phase: 'Semifinals - Pokal SLO - mo?',
      referees: 'Pevc Anton, Jovanoviè Dejan',
      venue: 'ŠD OŠ Mozirje',
      scoutedBy: 'TVD Partizan Bled',
      scoutedAt: '12/28/2012 19.57.05',
      lastChangedBy: 'TVD Partizan Bled',
      lastChangedAt: '12/30/2012 13.00.35',
    });
  });

  it('leave out what a real file leaves empty', () => {
    const header = readScoutHeader(fixture('190301_kats_beds-clip.dvw'));
    expect(header).toMatchObject({ matchDate: '03/01/2019', venue: 'HS MOSiR w Szopienicach', referees: 'Maroszek Wojciech, Budzik Marek' });
    expect(header).not.toHaveProperty('scoutedBy');
    expect(header).not.toHaveProperty('lastChangedAt');
  });

  it('take sections up to the next line that starts with a bracket, skipping blank lines', () => {
    const header = readScoutHeader(
      dvw([
        '[3DATAVOLLEYSCOUT]',
        'generator-nam:  Club € Scout ',
        'LASTCHANGE-NAM:',
        '[3TEAMS]',
        '',
        '  1; Home Side ;3;',
        '[3MORE]',
        ';;;;Arena',
        '[3MATCH]',
        ' 01/02/2024 ; ;x;League;',
        '  [3TEAMS] is not a new section here',
      ]),
    );
    expect(header).toEqual({
      homeTeam: 'Home Side',
      scoutedBy: 'Club € Scout',
      venue: 'Arena',
      matchDate: '01/02/2024',
      competition: 'League',
    });
  });

  it(`read nothing past the first ${SCOUT_HEADER_BYTES} bytes`, () => {
    const bytes = dvw(['[3MATCH]', '01/02/2024;18.00;', 'x'.repeat(SCOUT_HEADER_BYTES), '[3TEAMS]', '1;Late;', '2;Later;']);
    expect(readScoutHeader(bytes)).toEqual({ matchDate: '01/02/2024', matchTime: '18.00' });
  });

  it('are empty for a file that is not a scout file', () => {
    expect(readScoutHeader(new Uint8Array([0xff, 0xd8, 0x00, 0x5b]))).toEqual({});
  });
});

describe('the scout file description line', () => {
  it.each([
    [
      'a full header',
      {
        homeTeam: 'ACH Volley',
        awayTeam: 'Maribor',
        competition: 'Cup',
        matchDate: '12/28/2012',
        matchTime: '20.00.00',
        venue: 'Hall',
        referees: 'Pevc, Jovanovic',
        scoutedBy: 'TVD',
        lastChangedBy: 'TVD',
      },
      'ACH Volley vs Maribor · Cup · 12/28/2012 20.00.00 · Hall · Pevc, Jovanovic · scouted by TVD',
    ],
    ['one team and a rescout', { awayTeam: 'Maribor', scoutedBy: 'TVD', lastChangedBy: 'Coach' }, 'Maribor · scouted by TVD · rescouted by Coach'],
    ['a date without time', { matchDate: '12/28/2012', lastChangedBy: 'Coach' }, '12/28/2012 · rescouted by Coach'],
    ['nothing', {}, null],
  ])('for %s', (_case, header, line) => {
    expect(scoutHeaderLine(header)).toBe(line);
  });
});
