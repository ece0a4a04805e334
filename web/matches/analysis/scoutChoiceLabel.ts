import type { DecoratedMatch, ScoutFile } from '../catalogue/types';

type LabelledFile = Pick<ScoutFile, 'is_primary' | 'home_team_abbr' | 'away_team_abbr' | 'uploaded_by_team_id'>;
type LabelMatch = Pick<
  DecoratedMatch,
  'home_team_id' | 'away_team_id' | 'home_team_name' | 'away_team_name' | '_home_team_name_abbr' | '_away_team_name_abbr'
>;

/**
 * How a scout file is told apart from the other files of its match: by the
 * teams it declares, else by who uploaded it. Two files from the same team
 * are told apart by which one is primary.
 */
export function scoutChoiceLabel(file: LabelledFile, match: LabelMatch, files: readonly LabelledFile[]): string {
  const home = file.home_team_abbr?.trim();
  const away = file.away_team_abbr?.trim();
  if (home && away) return `${home} · ${away}`;

  const fallback = file.is_primary ? 'Primary' : 'External';
  const team = file.uploaded_by_team_id;
  if (!team) return fallback;
  let name: string | undefined;
  if (team === match.home_team_id) name = match._home_team_name_abbr || match.home_team_name;
  else if (team === match.away_team_id) name = match._away_team_name_abbr || match.away_team_name;
  if (!name) return fallback;

  const fromSameTeam = files.filter((other) => other.uploaded_by_team_id === team).length;
  if (fromSameTeam < 2) return name;
  return `${name} ${file.is_primary ? '(Primary)' : '(Secondary)'}`;
}
