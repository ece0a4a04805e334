import type { Db } from "../db/connection.js";
import { baselinePermissions, type GlobalRole } from "./permissions.js";

interface UserRow {
  id: string;
  email: string;
  first_name: string;
  last_name: string;
  username: string;
  gender: "male" | "female" | null;
  avatar_url: string | null;
  global_role: GlobalRole;
  is_active: number;
  created_at: string;
}

/** The signed-in user as the profile endpoint answers it. */
export interface Profile {
  id: string;
  email: string;
  first_name: string;
  last_name: string;
  username: string;
  gender: "male" | "female" | null;
  avatar_url: string | null;
  global_role: GlobalRole;
  global_extra_permissions: string[];
  baseline_permissions: string[];
  is_active: boolean;
  created_at: string;
}

export function findUserByEmail(db: Db, email: string): { id: string } | undefined {
  return db.prepare("SELECT id FROM users WHERE email = ?").get(email.trim()) as { id: string } | undefined;
}

export function globalExtraPermissions(db: Db, userId: string): string[] {
  return (
    db.prepare("SELECT permission FROM user_permissions WHERE user_id = ? ORDER BY permission").all(userId) as {
      permission: string;
    }[]
  ).map((row) => row.permission);
}

export function loadProfile(db: Db, userId: string): Profile | undefined {
  const row = db
    .prepare(
      `SELECT id, email, first_name, last_name, username, gender, avatar_url, global_role, is_active, created_at
         FROM users WHERE id = ?`,
    )
    .get(userId) as UserRow | undefined;
  if (!row) return undefined;
  return {
    id: row.id,
    email: row.email,
    first_name: row.first_name,
    last_name: row.last_name,
    username: row.username,
    gender: row.gender,
    avatar_url: row.avatar_url,
    global_role: row.global_role,
    global_extra_permissions: globalExtraPermissions(db, row.id),
    baseline_permissions: baselinePermissions(row.global_role),
    is_active: row.is_active === 1,
    created_at: row.created_at,
  };
}
