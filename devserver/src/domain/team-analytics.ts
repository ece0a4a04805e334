import type { Db } from "../db/connection.js";
import type { Situations } from "../scout/situation-splits.js";
import type { StartingLineup } from "../scout/starting-lineup.js";
import { latestMatches, type TeamMatch } from "../scout/edition/team-match.js";
import {
  type AttackZoneMap,
  contextual,
  type OutcomeFilter,
  setterStarts,
  tactical,
  type Tactical,
  teamAttackZones,
} from "../scout/edition/team-views.js";
import type { EditionData } from "./analytics-digests.js";
import type { Viewer } from "./competitions.js";
import { visibleEditionData } from "./edition-analytics.js";

/** The team and the part of its season a team view covers. */
export interface TeamScope {
  team_id: string;
  edition_id: string;
  /** The team's N latest analysed matches; all of them when absent. */
  last_n_matches?: number;
  /** 0: whole matches. */
  set_number: number;
}

/** The team's analysed matches in scope, from an edition the caller may see. */
export function teamMatchesOf(db: Db, viewer: Viewer, scope: TeamScope): { data: EditionData; matches: TeamMatch[] } {
  const data = visibleEditionData(db, viewer, scope.edition_id);
  const own = data.teamMatches.filter((match) => match.team_id === scope.team_id);
  return { data, matches: latestMatches(own, scope.last_n_matches) };
}

export function setterStartDistribution(db: Db, viewer: Viewer, scope: TeamScope, outcome?: OutcomeFilter): StartingLineup {
  const { data, matches } = teamMatchesOf(db, viewer, scope);
  return setterStarts(matches, scope.set_number, outcome, data.namesOf(scope.team_id));
}

export function teamTactical(db: Db, viewer: Viewer, scope: TeamScope): Tactical {
  return tactical(teamMatchesOf(db, viewer, scope).matches, scope.set_number);
}

export function teamContextual(db: Db, viewer: Viewer, scope: TeamScope): Situations {
  return contextual(teamMatchesOf(db, viewer, scope).matches, scope.set_number);
}

export function teamAttackZoneMap(db: Db, viewer: Viewer, scope: TeamScope): AttackZoneMap {
  return teamAttackZones(teamMatchesOf(db, viewer, scope).matches, scope.set_number);
}
