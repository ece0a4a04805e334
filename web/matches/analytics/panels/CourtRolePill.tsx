import { rolePill } from './courtRoles';
import './CourtRolePill.css';

/** A player's court role as a small coloured pill; nothing for a field player or an unknown role. */
export function CourtRolePill({ role }: { role: string | null | undefined }) {
  const pill = rolePill(role);
  if (!pill) return null;
  return (
    <span className={`an-role an-role--${pill.accent}`} title={pill.title}>
      {pill.text}
    </span>
  );
}
