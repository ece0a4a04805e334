// A player's court role as the analytics answers name it, and how it is
// shown: a short pill with a title and its own colour accent. A field player
// (the role could not be inferred) and anything unknown carry no pill.

export type CourtRole = 'setter' | 'libero' | 'OH' | 'MB' | 'OPP' | 'field';

export interface CourtRoleStyle {
  pill: string | null;
  title: string;
  /** The colour accent's class suffix; none for the field. */
  accent: 'setter' | 'libero' | 'outside' | 'middle' | 'opposite' | null;
}

export const COURT_ROLES: Readonly<Record<CourtRole, CourtRoleStyle>> = {
  setter: { pill: 'S', title: 'Setter', accent: 'setter' },
  libero: { pill: 'L', title: 'Libero', accent: 'libero' },
  OH: { pill: 'OH', title: 'Outside Hitter', accent: 'outside' },
  MB: { pill: 'MB', title: 'Middle Blocker', accent: 'middle' },
  OPP: { pill: 'OP', title: 'Opposite', accent: 'opposite' },
  field: { pill: null, title: 'Field', accent: null },
};

export function isCourtRole(value: unknown): value is CourtRole {
  return typeof value === 'string' && Object.hasOwn(COURT_ROLES, value);
}

/** The pill of a role, or null for the field, an empty role or any other value. */
export function rolePill(role: string | null | undefined): { text: string; title: string; accent: string } | null {
  if (!isCourtRole(role)) return null;
  const style = COURT_ROLES[role];
  return style.pill && style.accent ? { text: style.pill, title: style.title, accent: style.accent } : null;
}
