import {
  Bell,
  ChevronRight,
  FileText,
  LifeBuoy,
  LogOut,
  Scale,
  Shield,
  Trophy,
  UserPen,
  UserRound,
  Users,
  UsersRound,
  type LucideIcon,
} from 'lucide-react';
import { Link } from 'react-router';
import { useAuth } from '../../core/auth/useAuth';
import { isAdministrator } from '../../core/permissions/checks';
import { Avatar } from '../../core/ui/Avatar';
import { EmptyState } from '../../core/ui/EmptyState';
import { PlaceholderScreen } from './PlaceholderScreen';
import {
  ADMINISTRATION_PATH,
  EDIT_PROFILE_PATH,
  MEMBERS_PATH,
  MY_TEAMS_PATH,
  PROFILE_PRIVACY_POLICY_PATH,
  SUPPORT_PATH,
} from '../../core/routing/paths';
import './screens.css';

// Stand-ins for the screens that later work fills in. Each keeps the name and
// address its real screen will have, so the route table is already final.

export function CompetitionScreen() {
  return <PlaceholderScreen title="Competitions" icon={Trophy} description="Leagues and their editions will appear here." />;
}

export function NotificationsScreen() {
  return <PlaceholderScreen title="Notifications" icon={Bell} description="Invitations, requests and news will appear here." />;
}

interface ProfileLink {
  to: string;
  label: string;
  icon: LucideIcon;
  adminOnly?: boolean;
}

const PROFILE_LINKS: ProfileLink[] = [
  { to: MY_TEAMS_PATH, label: 'My Teams', icon: Users },
  { to: MEMBERS_PATH, label: 'Search Members', icon: UsersRound, adminOnly: true },
  { to: ADMINISTRATION_PATH, label: 'Admin Console', icon: Shield, adminOnly: true },
  { to: EDIT_PROFILE_PATH, label: 'Edit profile', icon: UserPen },
  { to: SUPPORT_PATH, label: 'Support', icon: LifeBuoy },
  { to: PROFILE_PRIVACY_POLICY_PATH, label: 'Privacy policy', icon: FileText },
];

export function ProfileScreen() {
  const { user, logout } = useAuth();
  const admin = isAdministrator(user?.role);
  const name = [user?.first_name, user?.last_name].filter(Boolean).join(' ') || 'Rallyscope User';
  return (
    <PlaceholderScreen title="You" icon={UserRound} description="Your profile, sessions and settings will appear here.">
      <div className="shell-profile-card">
        <Avatar size="lg" src={user?.avatar_url} firstName={user?.first_name} lastName={user?.last_name} />
        <div>
          <p className="shell-profile-card__name">{name}</p>
          {user?.email && <p className="shell-profile-card__email">{user.email}</p>}
        </div>
      </div>
      <nav className="shell-link-list" aria-label="Profile">
        {PROFILE_LINKS.filter((link) => admin || !link.adminOnly).map(({ to, label, icon: Icon }) => (
          <Link key={to} to={to} className="shell-link-list__item">
            <Icon size={16} aria-hidden="true" />
            <span>{label}</span>
            <ChevronRight size={15} aria-hidden="true" className="shell-link-list__chevron" />
          </Link>
        ))}
        <button type="button" className="shell-link-list__item shell-link-list__item--destructive" onClick={() => void logout()}>
          <LogOut size={16} aria-hidden="true" />
          <span>Sign out</span>
        </button>
      </nav>
    </PlaceholderScreen>
  );
}

export function EditProfileScreen() {
  return <PlaceholderScreen title="Edit profile" icon={UserPen} showBack />;
}

export function SupportScreen() {
  return <PlaceholderScreen title="Support" icon={LifeBuoy} showBack />;
}

export function PrivacyPolicyScreen() {
  return <PlaceholderScreen title="Privacy policy" icon={FileText} showBack />;
}

export function TermsScreen() {
  return <PlaceholderScreen title="Terms of service" icon={Scale} showBack />;
}

/** Panels that open as workspace tabs on wide windows and full-screen on narrow ones. */
export function AdminConsolePanel() {
  return <EmptyState icon={Shield} title="Admin Console" description="Users, teams, leagues and editions will be managed here." />;
}

export function MyTeamsPanel() {
  return <EmptyState icon={Users} title="My Teams" description="Your teams and memberships will appear here." />;
}

export function MemberSearchPanel() {
  return <EmptyState icon={UsersRound} title="Search Members" description="Find members across teams here." />;
}
