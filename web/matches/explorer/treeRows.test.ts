import { describe, expect, it } from 'vitest';
import type { DecoratedMatch } from '../catalogue/types';
import { deletionText } from './explorerDialog';
import { filterLeagueGroups } from './explorerFilter';
import { testLeague } from './fixtures/leagues';
import { buildLeagueGroups } from './leagueGroups';
import { DEFAULT_MATCH_FILTERS } from '../home/matchFilters';
import { buildTreeRows, matchRowKey, type LoadState, type MatchFilesState, type TreeInput } from './treeRows';

const MATCH = {
  id: 'm1',
  edition_id: 'e1',
  home_team_id: 'h',
  away_team_id: 'a',
  home_team_name: 'Conegliano',
  away_team_name: 'Scandicci',
  _home_team_name_abbr: 'Con',
  _away_team_name_abbr: 'Sca',
  created_at: '2025-01-01T00:00:00Z',
  json_status: 'missing',
  is_private: false,
} as DecoratedMatch;

const GROUPS = buildLeagueGroups([testLeague('l1', 'Serie A1', [{ id: 'e1', edition_year: '2025' }])], [], []);
const MATCH_KEY = matchRowKey('l:l1', 'm1');

function rows(loaded: DecoratedMatch[] | undefined, overrides: Partial<TreeInput> & { state?: LoadState; files?: MatchFilesState } = {}) {
  const { state = 'ready', files = { state: 'pending' }, ...rest } = overrides;
  const groups = filterLeagueGroups(GROUPS, () => loaded, DEFAULT_MATCH_FILTERS);
  const input: TreeInput = {
    sectionsOpen: { competitions: true, private: true },
    competitionsEmpty: null,
    groups,
    scope: 'club',
    foldedGroups: new Set(),
    expandedLeagueIds: new Set(['l1']),
    expandedEditionIds: new Set(),
    openMatchKeys: new Set([MATCH_KEY]),
    editionState: () => state,
    filesOf: () => files,
    canManage: () => false,
    selectedEditionId: null,
    activeTab: null,
    hasText: false,
    ...rest,
  };
  return buildTreeRows(input).map((row) => `${row.depth}:${row.kind === 'hint' ? row.text : row.kind}`);
}

describe('tree rows', () => {
  it.each([
    ['matches on their way', undefined, {}, ['3:Loading matches…']],
    ['matches that failed', undefined, { state: 'error' as const }, ["3:Couldn't load this edition's matches."]],
    ['an empty edition', [], {}, ['3:No matches in this edition.']],
    ['an empty filter result', [], { hasText: true }, ['3:No matches for this filter.']],
    ['files on their way', [MATCH], {}, ['3:match', '4:Loading files…']],
    ['files that failed', [MATCH], { files: { state: 'error' as const } }, ['3:match', "4:Couldn't load this match's files."]],
    ['no files, for a manager', [MATCH], { files: { state: 'ready' as const, match: MATCH }, canManage: () => true }, ['3:match', '4:Drop a scout or video file here']],
    ['no files, for anyone else', [MATCH], { files: { state: 'ready' as const, match: MATCH } }, ['3:match', '4:No files yet']],
  ])('under a league without older editions: %s', (_case, loaded, overrides, expected) => {
    expect(rows(loaded, overrides)).toEqual(['0:section', '1:group', '2:league', ...expected]);
  });

  it('shows the section text instead of groups, and folded parts without their children', () => {
    expect(rows([MATCH], { competitionsEmpty: 'All leagues are hidden — open the filter to show some.' })).toEqual([
      '0:section',
      '1:All leagues are hidden — open the filter to show some.',
    ]);
    expect(rows([MATCH], { foldedGroups: new Set(['Italy']) })).toEqual(['0:section', '1:group']);
    expect(rows([MATCH], { sectionsOpen: { competitions: false, private: true }, privateMatches: { state: 'ready', matches: [] } })).toEqual([
      '0:section',
      '0:section',
      '1:No private matches yet.',
    ]);
  });
});

describe('deletion questions', () => {
  it.each([
    ['delete-match', 'Delete this match?', 'This permanently deletes Conegliano vs Scandicci — its scout files and video included. This cannot be undone.'],
    ['delete-video', 'Delete this video?', 'This permanently removes the video from Conegliano vs Scandicci. This cannot be undone.'],
    ['delete-scout', 'Delete this scout file?', 'This permanently removes the scout file from Conegliano vs Scandicci. This cannot be undone.'],
  ] as const)('%s', (kind, title, description) => {
    const dialog = { kind, match: MATCH, file: { id: 's', is_primary: false }, video: { id: 'v', video_url: '' } };
    expect(deletionText(dialog as Parameters<typeof deletionText>[0])).toEqual({ title, description });
  });
});
