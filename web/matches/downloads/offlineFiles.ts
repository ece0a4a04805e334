import { sideAbbreviations, type TeamNaming } from '../analysis/sideAbbreviations';
import { matchTitle } from '../catalogue/labels';
import type { DecoratedMatch } from '../catalogue/types';

const EXTENSION = /^[A-Za-z0-9]{2,4}$/;
const DEFAULT_EXTENSION = 'mp4';

/**
 * The local file of one match video: named after its download key, so two
 * videos never share a file (the host would otherwise write both into one),
 * with the extension the URL's path ends in when it looks like one.
 */
export function offlineFileName(matchId: string, videoId: string, url: string): string {
  let extension = DEFAULT_EXTENSION;
  try {
    const path = new URL(url).pathname;
    const dot = path.lastIndexOf('.');
    const ending = dot >= 0 ? path.slice(dot + 1) : '';
    if (EXTENSION.test(ending)) extension = ending;
  } catch {
    // An unparsable address still gets a playable name.
  }
  return `${matchId}_${videoId}.${extension}`;
}

/**
 * Percent shown while the host downloads. It stops at 99: only the command's
 * answer says the file is complete and renamed into place.
 */
export function downloadPercent(downloaded: number, total: number | null | undefined): number {
  if (!total || !Number.isFinite(total) || total <= 0 || !Number.isFinite(downloaded)) return 0;
  return Math.min(99, Math.max(0, Math.round((downloaded / total) * 100)));
}

/**
 * How a download names its match: the private match's title, else the two
 * abbreviations, read the way the match header reads them (the scout file's
 * own before the catalogue's), so the task card and the header agree.
 */
export function offlineMatchLabel(
  match: Pick<DecoratedMatch, 'is_private' | 'opponent_name' | 'home_team_name' | 'away_team_name' | '_home_team_name_abbr' | '_away_team_name_abbr'>,
  summary?: TeamNaming | null,
  preview?: TeamNaming | null,
): string {
  if (match.is_private) return matchTitle(match);
  const { home, away } = sideAbbreviations(match, summary, preview);
  return `${home} vs ${away}`;
}
