import { describe, expect, it } from 'vitest';
import { PANEL_MATCH } from '../../test/analysisPanelHarness';
import { previewChips, previewTeams } from './previewRows';

describe('preview chips', () => {
  it.each<[string, Parameters<typeof previewChips>[0], string[]]>([
    ['videos and available scout data', { videos: PANEL_MATCH.videos, json_status: 'available' }, ['Video ready', 'Scout ready']],
    ['a counted video and a file being processed', { video_count: 1, json_status: 'processing' }, ['Video ready', 'Scout pending']],
    ['only the legacy video', { video_url: 'https://videos.test/a.mp4', video_count: 0, json_status: 'missing' }, ['Video ready', 'Scout pending']],
    ['nothing yet', { videos: [], json_status: 'missing' }, ['No video', 'Scout pending']],
  ])('%s', (_case, match, labels) => {
    const chips = previewChips(match);
    expect(chips.map((chip) => chip.label)).toEqual(labels);
    expect(chips.map((chip) => chip.ready)).toEqual(labels.map((label) => label.endsWith('ready')));
  });
});

describe('preview teams', () => {
  it('gives each fixture team its points per set and its sets won', () => {
    const match = {
      ...PANEL_MATCH,
      scout_summary: { set_score: [2, 0] as [number, number], sets: [{ set_number: 2, score: [25, 23] as [number, number] }, { set_number: 1, score: [25, 19] as [number, number] }] },
    };
    expect(previewTeams(match)).toEqual([
      { side: 'home', name: 'Rosso Volley', points: [25, 25], setsWon: '2' },
      { side: 'away', name: 'Blu Team', points: [19, 23], setsWon: '0' },
    ]);
  });

  it('prints a dash for sets won without a summary', () => {
    expect(previewTeams(PANEL_MATCH).map((team) => [team.points, team.setsWon])).toEqual([
      [[], '–'],
      [[], '–'],
    ]);
  });
});
