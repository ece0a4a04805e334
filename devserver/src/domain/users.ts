import { randomUUID } from "node:crypto";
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

const EMAIL = /^[^\s@<>"',;]+@[^\s@<>"',;]+\.[^\s@<>"',;]+$/;

/** Addresses are compared without regard to case or surrounding blanks. */
export function normaliseEmail(text: string): string {
  return text.trim().toLowerCase();
}

export function isEmailAddress(text: string): boolean {
  return text.length <= 254 && EMAIL.test(text);
}

export interface SignInUser {
  id: string;
  email: string;
  first_name: string;
  last_name: string;
  is_active: boolean;
}

export function findSignInUser(db: Db, email: string): SignInUser | undefined {
  const row = db
    .prepare("SELECT id, email, first_name, last_name, is_active FROM users WHERE email = ?")
    .get(normaliseEmail(email)) as (Omit<SignInUser, "is_active"> & { is_active: number }) | undefined;
  return row && { ...row, is_active: row.is_active === 1 };
}

export function isWhitelisted(db: Db, email: string): boolean {
  return db.prepare("SELECT 1 FROM whitelist WHERE email = ?").get(normaliseEmail(email)) !== undefined;
}

export interface NewUser {
  email: string;
  first_name: string;
  last_name: string;
  gender: "male" | "female" | null;
  provider: string;
}

/** A person who signed up through a provider: an ordinary user, linked to that provider. */
export function createSocialUser(db: Db, user: NewUser): string {
  const id = randomUUID();
  const now = new Date().toISOString();
  const email = normaliseEmail(user.email);
  db.prepare(
    `INSERT INTO users (id, email, first_name, last_name, username, gender, avatar_url, global_role, created_at, updated_at)
     VALUES (?, ?, ?, ?, ?, ?, NULL, 'user', ?, ?)`,
  ).run(id, email, user.first_name, user.last_name, `${user.first_name}.${user.last_name}`.toLowerCase().replace(/\s+/g, "-"),
    user.gender, now, now);
  // The stand-in's provider knows a person only by address, so the address is the subject.
  db.prepare("INSERT OR IGNORE INTO user_identities (provider, subject, user_id, created_at) VALUES (?, ?, ?, ?)").run(
    user.provider,
    email,
    id,
    now,
  );
  return id;
}

/** An account as the provider's page offers it: who it is and what it may do. */
export interface SignInAccount {
  email: string;
  first_name: string;
  last_name: string;
  global_role: GlobalRole;
  is_active: boolean;
  team_role: string | null;
  team_name: string | null;
}

export function listSignInAccounts(db: Db): SignInAccount[] {
  const latest = `FROM memberships m JOIN editions e ON e.id = m.edition_id LEFT JOIN teams t ON t.id = m.team_id
                  WHERE m.user_id = u.id ORDER BY e.start_date DESC LIMIT 1`;
  const rows = db
    .prepare(
      `SELECT u.email, u.first_name, u.last_name, u.global_role, u.is_active,
              (SELECT m.role ${latest}) AS team_role,
              (SELECT t.name ${latest}) AS team_name
         FROM users u
        ORDER BY CASE u.global_role WHEN 'super_admin' THEN 0 WHEN 'admin' THEN 1 ELSE 2 END, u.created_at, u.email`,
    )
    .all() as (Omit<SignInAccount, "is_active"> & { is_active: number })[];
  return rows.map((row) => ({ ...row, is_active: row.is_active === 1 }));
}
