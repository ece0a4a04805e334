import './RolePill.css';

/** Court roles that carry a pill; a field player, or any other value, has none. */
const ROLES: Record<string, { text: string; title: string; tone: string }> = {
  setter: { text: 'S', title: 'Setter', tone: 'setter' },
  libero: { text: 'L', title: 'Libero', tone: 'libero' },
  OH: { text: 'OH', title: 'Outside Hitter', tone: 'outside' },
  MB: { text: 'MB', title: 'Middle Blocker', tone: 'middle' },
  OPP: { text: 'OP', title: 'Opposite', tone: 'opposite' },
};

export function RolePill({ role }: { role: string | null | undefined }) {
  const pill = role ? ROLES[role] : undefined;
  if (!pill) return null;
  return (
    <span className={`ap-role ap-role--${pill.tone}`} title={pill.title}>
      {pill.text}
    </span>
  );
}
