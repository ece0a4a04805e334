import { describe, expect, it } from 'vitest';
import { downloadPercent, offlineFileName, offlineMatchLabel } from './offlineFiles';

describe('offline file names', () => {
  it.each([
    ['https://cdn.test/videos/match.mp4', 'm1_v1.mp4'],
    ['https://cdn.test/videos/match.webm?x=1', 'm1_v1.webm'],
    ['https://cdn.test/videos/match.MOV#t=10', 'm1_v1.MOV'],
    ['https://cdn.test/videos/match.mpeg4', 'm1_v1.mp4'],
    ['https://cdn.test/videos/match', 'm1_v1.mp4'],
    ['https://cdn.test/videos.v2/match', 'm1_v1.mp4'],
    ['https://cdn.test/videos/match.m', 'm1_v1.mp4'],
    ['https://cdn.test/download?name=match.webm', 'm1_v1.mp4'],
    ['not a url.webm', 'm1_v1.mp4'],
    ['', 'm1_v1.mp4'],
  ])('%s gives %s', (url, name) => {
    expect(offlineFileName('m1', 'v1', url)).toBe(name);
  });
});

describe('download percent', () => {
  it.each([
    [0, 1000, 0],
    [254, 1000, 25],
    [255, 1000, 26],
    [994, 1000, 99],
    [1000, 1000, 99],
    [5000, null, 0],
    [5000, undefined, 0],
    [5000, 0, 0],
  ])('%d of %s bytes shows %d', (downloaded, total, percent) => {
    expect(downloadPercent(downloaded, total)).toBe(percent);
  });
});

describe('offline match labels', () => {
  const teams = {
    home_team_name: 'Kats Volley',
    away_team_name: 'Bedford',
    _home_team_name_abbr: 'KAT',
    _away_team_name_abbr: 'BED',
  };

  const summary = { home_team_abbr: 'KTS', away_team_abbr: 'BDF' };

  it.each([
    ['a fixture by its abbreviations', { ...teams, is_private: false }, null, 'KAT vs BED'],
    ['a fixture by its scout file, as the header reads it', { ...teams, is_private: false }, summary, 'KTS vs BDF'],
    ['a private match by its title', { ...teams, is_private: true, opponent_name: 'Local Club' }, summary, 'Private Match vs Local Club'],
    ['a private match without opponent', { ...teams, is_private: true }, null, 'Private Match'],
  ])('names %s', (_case, match, scoutSummary, label) => {
    expect(offlineMatchLabel(match, scoutSummary)).toBe(label);
  });
});
