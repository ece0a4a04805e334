// How the analytics team pickers choose, name and label teams. One picker
// serves the single-team views, the leaderboard's team filter and the
// two-team comparisons, so the rules live here rather than in a component.

/** A team as the edition's team list gives it. */
export interface PickableTeam {
  id: string;
  name?: string | null;
  logo_url?: string | null;
}

export type TeamPickerMode = 'one' | 'two';

/** The pickers offer the edition's teams that appear in aggregated matches. */
export function pickableTeamsOf(editionTeams: readonly PickableTeam[], withData: readonly string[]): PickableTeam[] {
  const ids = new Set(withData);
  return editionTeams.filter((team) => ids.has(team.id));
}

/** An id the team list does not know shows as its first eight characters. */
export function teamNameOf(teamId: string, teams: readonly PickableTeam[]): string {
  const name = teams.find((team) => team.id === teamId)?.name?.trim();
  return name ? name : teamId.slice(0, 8);
}

/** The menu's teams, by name. */
export function teamsByName(teams: readonly PickableTeam[]): PickableTeam[] {
  return [...teams].sort((a, b) => teamNameOf(a.id, teams).localeCompare(teamNameOf(b.id, teams)));
}

/**
 * The choice after picking `teamId`. One team: the chosen one clears, another
 * replaces it. Two teams: a pick toggles, and a third replaces the older of two.
 */
export function nextTeamChoice(mode: TeamPickerMode, current: readonly string[], teamId: string): string[] {
  if (mode === 'one') return current[0] === teamId ? [] : [teamId];
  if (current.includes(teamId)) return current.filter((id) => id !== teamId);
  const kept = current.length >= 2 ? current.slice(current.length - 1) : [...current];
  return [...kept, teamId];
}

export function defaultEmptyLabel(mode: TeamPickerMode): string {
  return mode === 'one' ? 'Pick Team' : 'Pick Team(s)';
}

/** The menu entry that empties the choice. */
export function clearEntryLabel(mode: TeamPickerMode, emptyLabel?: string): string {
  return mode === 'one' ? (emptyLabel ?? defaultEmptyLabel(mode)) : 'Clear';
}

function firstWord(name: string): string {
  return name.split(/\s+/)[0] ?? name;
}

/** The chosen team's name; two teams as the first word of each name; else the empty label. */
export function teamPickerLabel(mode: TeamPickerMode, value: readonly string[], teams: readonly PickableTeam[], emptyLabel?: string): string {
  if (value.length === 0) return emptyLabel ?? defaultEmptyLabel(mode);
  if (value.length === 1) return teamNameOf(value[0]!, teams);
  return value.map((id) => firstWord(teamNameOf(id, teams))).join(' · ');
}
