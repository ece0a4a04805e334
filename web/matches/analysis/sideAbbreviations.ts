import type { DecoratedMatch } from '../catalogue/types';

/** What a scout summary or preview may say about the two teams. */
export interface TeamNaming {
  home_team_abbr?: string | null;
  away_team_abbr?: string | null;
  home_team?: string | null;
  away_team?: string | null;
  home_team_name?: string | null;
  away_team_name?: string | null;
}

export interface SideAbbreviations {
  home: string;
  away: string;
}

type Side = 'home' | 'away';

const firstThreeUpper = (name: string | null | undefined) => {
  const text = name?.trim();
  return text ? text.slice(0, 3).toUpperCase() : undefined;
};

function abbreviationOf(
  side: Side,
  match: Pick<DecoratedMatch, '_home_team_name_abbr' | '_away_team_name_abbr'>,
  summary: TeamNaming | null | undefined,
  preview: TeamNaming | null | undefined,
): string {
  // The scout file names its teams the way the scout knows them, so its
  // abbreviations beat the catalogue's; the summary is read before the preview.
  const candidates = [
    summary?.[`${side}_team_abbr`]?.trim(),
    preview?.[`${side}_team_abbr`]?.trim(),
    firstThreeUpper(summary?.[`${side}_team`]),
    firstThreeUpper(preview?.[`${side}_team`]),
    firstThreeUpper(summary?.[`${side}_team_name`]),
    firstThreeUpper(preview?.[`${side}_team_name`]),
    match[`_${side}_team_name_abbr`]?.trim(),
  ];
  return candidates.find((candidate) => Boolean(candidate)) ?? (side === 'home' ? 'HOM' : 'AWY');
}

export function sideAbbreviations(
  match: Pick<DecoratedMatch, '_home_team_name_abbr' | '_away_team_name_abbr'>,
  summary?: TeamNaming | null,
  preview?: TeamNaming | null,
): SideAbbreviations {
  return {
    home: abbreviationOf('home', match, summary, preview),
    away: abbreviationOf('away', match, summary, preview),
  };
}
