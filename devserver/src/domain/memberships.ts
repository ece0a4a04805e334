import type { Db } from "../db/connection.js";
import { type MembershipRole, rolePermissions, union } from "./permissions.js";

/** One of the signed-in user's memberships, as the API answers it. */
export interface Membership {
  id: string;
  team_id: string | null;
  /** Absent on rows kept in the older shape; the edition is then only nested. */
  edition_id?: string;
  role: MembershipRole;
  created_at: string;
  permissions: string[];
  extra_permissions: string[];
  team: { id: string; name: string; logo_url: string | null; gender: string } | null;
  edition: {
    id: string;
    edition_year: string;
    league: { id: string; name: string; country: string; gender: string } | null;
  };
}

interface MembershipRow {
  id: string;
  team_id: string | null;
  edition_id: string;
  role: MembershipRole;
  created_at: string;
  nested_edition_only: number;
  team_name: string | null;
  team_logo_url: string | null;
  team_gender: string | null;
  edition_year: string;
  league_id: string | null;
  league_name: string | null;
  league_country: string | null;
  league_gender: string | null;
  extras: string | null;
}

const ROLE_RANK = "CASE m.role WHEN 'president' THEN 0 WHEN 'manager' THEN 1 WHEN 'head_coach' THEN 2 " +
  "WHEN 'assistant_coach' THEN 3 WHEN 'scoutman' THEN 4 WHEN 'player' THEN 5 WHEN 'agent' THEN 6 WHEN 'guest' THEN 7 ELSE 8 END";

function splitList(text: string | null): string[] {
  return text ? text.split(",").sort() : [];
}

export function listMemberships(db: Db, userId: string): Membership[] {
  const rows = db
    .prepare(
      `SELECT m.id, m.team_id, m.edition_id, m.role, m.created_at, m.nested_edition_only,
              t.name AS team_name, t.logo_url AS team_logo_url, t.gender AS team_gender,
              e.edition_year, l.id AS league_id, l.name AS league_name, l.country AS league_country, l.gender AS league_gender,
              (SELECT group_concat(permission) FROM membership_permissions mp WHERE mp.membership_id = m.id) AS extras
         FROM memberships m
         JOIN editions e ON e.id = m.edition_id
         LEFT JOIN leagues l ON l.id = e.league_id
         LEFT JOIN teams t ON t.id = m.team_id
        WHERE m.user_id = ?
        ORDER BY e.start_date DESC, ${ROLE_RANK}, t.name`,
    )
    .all(userId) as MembershipRow[];
  return rows.map((row) => {
    const membership: Membership = {
      id: row.id,
      team_id: row.team_id,
      edition_id: row.edition_id,
      role: row.role,
      created_at: row.created_at,
      permissions: rolePermissions(row.role),
      extra_permissions: splitList(row.extras),
      team: row.team_id
        ? { id: row.team_id, name: row.team_name!, logo_url: row.team_logo_url, gender: row.team_gender! }
        : null,
      edition: {
        id: row.edition_id,
        edition_year: row.edition_year,
        league: row.league_id
          ? { id: row.league_id, name: row.league_name!, country: row.league_country!, gender: row.league_gender! }
          : null,
      },
    };
    if (row.nested_edition_only === 1) delete membership.edition_id;
    return membership;
  });
}

/** What the user may do in one team for one edition: the role's grants plus the extras. */
export function teamPermissions(db: Db, userId: string, teamId: string, editionId: string): string[] {
  const row = db
    .prepare(
      `SELECT m.role, (SELECT group_concat(permission) FROM membership_permissions mp WHERE mp.membership_id = m.id) AS extras
         FROM memberships m WHERE m.user_id = ? AND m.team_id = ? AND m.edition_id = ?`,
    )
    .get(userId, teamId, editionId) as { role: MembershipRole; extras: string | null } | undefined;
  if (!row) return [];
  return union(rolePermissions(row.role), splitList(row.extras));
}
