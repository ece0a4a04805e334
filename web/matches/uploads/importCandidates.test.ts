import { describe, expect, it } from 'vitest';
import {
  candidateDetail,
  candidateNote,
  competitionOptions,
  editionOptionLabel,
  emptyCandidatesText,
  filterCandidates,
  notSelectableNote,
  truncatedCandidatesNote,
  type CandidateEdition,
  type CandidateFilter,
  type CandidateMatch,
} from './importCandidates';

const editions: CandidateEdition[] = [
  { id: 'e-sa', league_id: 'sa', league_name: 'Serie A', edition_year: '2025', gender: 'male' },
  { id: 'e-a1', league_id: 'a1', league_name: 'A1 Women', edition_year: '2025', gender: 'female' },
  { id: 'e-sa-old', league_id: 'sa', league_name: 'Serie A', edition_year: '2024', gender: 'male' },
];

function match(id: string, home: string, away: string, editionId: string, date?: string): CandidateMatch & { id: string } {
  return { id, home_team_name: home, away_team_name: away, edition_id: editionId, created_at: '2020-01-01T00:00:00Z', ...(date && { date }) };
}

const matches = [
  match('old', 'Perugia', 'Modena', 'e-sa-old', '2024-03-01T18:00:00Z'),
  match('undated', 'Trento', 'Perugia', 'e-sa'),
  match('new', 'Milano', 'Perugia', 'e-sa', '2025-02-01T18:00:00Z'),
  match('women', 'Conegliano', 'Scandicci', 'e-a1', '2025-01-15T18:00:00Z'),
];

const all: CandidateFilter = { search: '', gender: null, leagueId: null };
const ids = (filter: CandidateFilter) => filterCandidates(matches, filter, editions).map((candidate) => candidate.id);

describe('import candidates', () => {
  it.each([
    ['nothing chosen: newest first, undated last', all, ['new', 'women', 'old', 'undated']],
    ['a team on either side, in any case', { ...all, search: ' perUGIA ' }, ['new', 'old', 'undated']],
    ['a gender, through the editions', { ...all, gender: 'female' }, ['women']],
    ['a competition, through its editions', { ...all, leagueId: 'sa' }, ['new', 'old', 'undated']],
    ['a competition and a team', { ...all, leagueId: 'sa', search: 'modena' }, ['old']],
    ['a gender without editions', { ...all, gender: 'female', leagueId: 'sa' }, []],
  ] as const)('keep %s', (_case, filter, expected) => {
    expect(ids(filter)).toEqual(expected);
  });

  it('leave out matches without an edition once a competition is chosen', () => {
    const privateMatch = { ...match('private', 'Me', 'Them', ''), edition_id: null };
    expect(filterCandidates([privateMatch], { ...all, leagueId: 'sa' }, editions)).toEqual([]);
    expect(filterCandidates([privateMatch], all, editions)).toEqual([privateMatch]);
  });

  it.each([
    ['date and round', { date: '2025-02-01T18:00:00Z', round: 'Round 7' }, '01 Feb 2025 · Round 7'],
    ['a date only', { date: '2025-02-01T00:00:00Z' }, '01 Feb 2025'],
    ['no date: when it was created', { round: 'Final' }, '01 Jan 2020 · Final'],
  ])('describe a row with %s', (_case, fields, text) => {
    expect(candidateDetail({ ...match('x', 'A', 'B', 'e'), ...fields })).toBe(text);
  });

  it.each([
    [{ selectable: false, allEditions: true }, 'No upload access'],
    [{ selectable: true, allEditions: true }, '2025'],
    [{ selectable: true, allEditions: false }, null],
  ])('note %j on the right as %s', (options, note) => {
    expect(candidateNote({ ...match('x', 'A', 'B', 'e'), edition_year: '2025' }, options)).toBe(note);
  });
});

describe('import filter labels', () => {
  it.each([
    [editions[0]!, false, '2025 · Serie A (Men)'],
    [editions[0]!, true, '2025'],
    [{ id: 'x', edition_year: '2023', league_name: 'Cup', gender: '' }, false, '2023 · Cup'],
    [{ id: 'x', edition_year: '', league_name: '', gender: 'male' }, false, 'Untitled edition'],
    [{ id: 'x', edition_year: '', league_name: 'Cup', gender: 'male' }, true, 'Untitled edition'],
  ] as const)('label %j (competition chosen: %s) as %s', (edition, chosen, label) => {
    expect(editionOptionLabel(edition, chosen)).toBe(label);
  });

  it('offer each competition once, sorted by label', () => {
    expect(competitionOptions(editions)).toEqual([
      { leagueId: 'a1', label: 'A1 Women (Women)' },
      { leagueId: 'sa', label: 'Serie A (Men)' },
    ]);
  });
});

describe('import list texts', () => {
  it.each([
    [' Perugia ', 'Serie A 2025', false, 'No team matching "Perugia" in Serie A 2025'],
    ['', null, true, 'No matches in this edition for the selected filters'],
    ['', '2025', false, 'No matches in 2025'],
  ])('empty for %j in %s (filtered: %s): %s', (search, edition, filtered, text) => {
    expect(emptyCandidatesText(search, edition, filtered)).toBe(text);
  });

  it.each([
    [0, null],
    [1, '1 match is shown but not selectable — uploading needs rights on one of the two teams. '],
    [3, '3 matches are shown but not selectable — uploading needs rights on one of the two teams. '],
  ])('say why %i rows cannot be chosen', (count, note) => {
    expect(notSelectableNote(count)).toBe(note);
  });

  it('say when older matches were left out', () => {
    expect(truncatedCandidatesNote(500, 500, '2025')).toBeNull();
    expect(truncatedCandidatesNote(500, 812, null)).toBe(
      'Showing the 500 most recent of 812 matches in this edition — older ones are not searchable here. ' +
        'Drop the file directly on a match in the sidebar to attach it without searching.',
    );
  });
});
