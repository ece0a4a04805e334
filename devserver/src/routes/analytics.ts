import type { FastifyPluginAsync, FastifyRequest } from "fastify";
import { z } from "zod";
import type { AppContext } from "../app-context.js";
import { caller } from "../auth/session/guard.js";
import { viewerOf } from "../domain/competitions.js";
import {
  dataQuality,
  editionLeaderboard,
  editionMatches,
  editionRating,
  editionTeamComparison,
  teamsWithData,
} from "../domain/edition-analytics.js";
import { matchPlayerStats, type MatchPlayerStats } from "../domain/match-player-stats.js";
import { playerSetStats } from "../domain/player-set-stats.js";
import { setterStartDistribution, teamAttackZoneMap, teamContextual, teamTactical } from "../domain/team-analytics.js";
import { badRequest } from "../http/errors.js";
import { id } from "../http/params.js";
import { parse } from "../http/validate.js";
import { LEADERBOARD_METRICS } from "../scout/edition/leaderboard.js";
import type { PlayerSkill } from "../scout/player-stats/skill-rows.js";

const matchParams = z.object({ matchId: z.string().min(1) });
const editionParams = z.object({ editionId: id("editionId") });
const teamParams = z.object({ teamId: id("teamId") });

/** A whole number written in a query, within bounds; the fallback when absent. */
const wholeNumber = (name: string, min: number, max: number, fallback: number) =>
  z
    .string()
    .regex(/^\d{1,6}$/, `${name} must be a whole number`)
    .transform(Number)
    .refine((value) => value >= min && value <= max, `${name} must be between ${min} and ${max}`)
    .optional()
    .transform((value) => value ?? fallback);

/** A list given as repeated keys (`roles=a&roles=b`) arrives as an array, a single one as text. */
const repeated = <T extends z.ZodType>(item: T) => z.preprocess((value) => (typeof value === "string" ? [value] : value), z.array(item));
const yesNo = z.enum(["true", "false"]).transform((value) => value === "true");

const setNumber = wholeNumber("set_number", 0, 5, 0);
const COURT_ROLES = ["setter", "libero", "OH", "MB", "OPP", "field"] as const;
const MAIN_SKILLS = ["serve", "reception", "attack", "block", "set"] as const;

const leaderboardQuery = z.object({
  skill: z.enum(["serve", "reception", "attack", "attack_ra", "attack_ta", "block", "set"] satisfies PlayerSkill[]),
  metric: z.enum(LEADERBOARD_METRICS).default("efficiency"),
  set_number: setNumber,
  home_away: z.enum(["home", "away"]).optional(),
  min_total: wholeNumber("min_total", 0, 100_000, 0),
  min_matches: wholeNumber("min_matches", 0, 10_000, 0),
  limit: wholeNumber("limit", 1, 200, 50),
  page: wholeNumber("page", 1, 100_000, 1),
  team_id: id("team_id").optional(),
  roles: repeated(z.enum(COURT_ROLES)).optional(),
});

const comparisonQuery = z.object({
  team_ids: z
    .string()
    .transform((text) => text.split(",").map((part) => part.trim()).filter((part) => part !== ""))
    .refine((ids) => ids.length >= 1 && ids.length <= 10, "team_ids must name 1 to 10 teams")
    .refine((ids) => ids.every((teamId) => teamId.length <= 100), "team_ids holds an id that is too long"),
  skill: z.enum(MAIN_SKILLS),
  set_number: setNumber,
});

const teamQuery = z.object({
  edition_id: id("edition_id"),
  last_n_matches: z.enum(["5", "10"]).transform(Number).optional(),
  set_number: setNumber,
});

const OUTCOME_KEYS = ["won_set", "prev_set_won", "match_won"] as const;
const setterStartQuery = teamQuery.extend({ won_set: yesNo.optional(), prev_set_won: yesNo.optional(), match_won: yesNo.optional() });

const playerParams = teamParams.extend({
  playerNumber: z
    .string()
    .regex(/^\d{1,3}$/, "playerNumber must be a jersey number")
    .transform(Number),
});

export interface MatchPlayerStatsResponse {
  data: MatchPlayerStats;
}

/** Figures read from aggregated scout data: one match's, an edition's and a team's over an edition. */
export function analyticsRoutes(ctx: AppContext): FastifyPluginAsync {
  const { db } = ctx;
  return async (app) => {
    const viewer = (request: FastifyRequest) => viewerOf(db, caller(request).userId);
    const editionOf = (request: FastifyRequest) => parse(editionParams, request.params, "path").editionId;

    app.get("/analytics/matches/:matchId/player-stats", async (request): Promise<MatchPlayerStatsResponse> => {
      const { matchId } = parse(matchParams, request.params, "path");
      return { data: matchPlayerStats(db, viewer(request), matchId) };
    });

    app.get("/analytics/league-editions/:editionId/data-quality", async (request) => ({
      data: dataQuality(db, viewer(request), editionOf(request)),
    }));

    app.get("/analytics/league-editions/:editionId/teams-with-data", async (request) => ({
      data: teamsWithData(db, viewer(request), editionOf(request)),
    }));

    app.get("/analytics/league-editions/:editionId/leaderboard", async (request) => {
      const editionId = editionOf(request);
      const query = parse(leaderboardQuery, request.query, "query");
      return { data: editionLeaderboard(db, viewer(request), editionId, query) };
    });

    app.get("/analytics/league-editions/:editionId/team-comparison", async (request) => {
      const editionId = editionOf(request);
      const query = parse(comparisonQuery, request.query, "query");
      return { data: editionTeamComparison(db, viewer(request), editionId, query) };
    });

    for (const rating of ["pca", "pps", "spi"] as const) {
      app.get(`/analytics/league-editions/:editionId/${rating}`, async (request) => ({
        data: editionRating(db, viewer(request), editionOf(request), rating),
      }));
    }

    app.get("/analytics/league-editions/:editionId/matches", async (request) => ({
      data: editionMatches(db, viewer(request), editionOf(request)),
    }));

    app.get("/analytics/teams/:teamId/setter-start-distribution", async (request) => {
      const { teamId } = parse(teamParams, request.params, "path");
      const { edition_id, last_n_matches, set_number, ...outcomes } = parse(setterStartQuery, request.query, "query");
      const chosen = OUTCOME_KEYS.filter((key) => outcomes[key] !== undefined);
      if (chosen.length > 1) throw badRequest("Use at most one of won_set, prev_set_won and match_won");
      const outcome = chosen[0] && { key: chosen[0], value: outcomes[chosen[0]]! };
      const scope = { team_id: teamId, edition_id, last_n_matches, set_number };
      return { data: setterStartDistribution(db, viewer(request), scope, outcome) };
    });

    const teamViews = { tactical: teamTactical, contextual: teamContextual, "attack-zones": teamAttackZoneMap } as const;
    for (const [path, view] of Object.entries(teamViews)) {
      app.get(`/analytics/teams/:teamId/${path}`, async (request) => {
        const { teamId } = parse(teamParams, request.params, "path");
        const query = parse(teamQuery, request.query, "query");
        return { data: view(db, viewer(request), { team_id: teamId, ...query }) };
      });
    }

    app.get("/analytics/teams/:teamId/players/:playerNumber/set-stats", async (request) => {
      const { teamId, playerNumber } = parse(playerParams, request.params, "path");
      const query = parse(teamQuery, request.query, "query");
      return { data: playerSetStats(db, viewer(request), { team_id: teamId, ...query }, playerNumber) };
    });
  };
}
