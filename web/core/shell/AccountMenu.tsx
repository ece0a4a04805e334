import { Bell, LogOut, ScrollText, Settings, Shield, UserRound, Users, UsersRound } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { useAuth } from '../auth/useAuth';
import { isAdministrator, isSuperAdmin } from '../permissions/checks';
import { Avatar } from '../ui/Avatar';
import { DeleteConfirmDialog } from '../ui/DeleteConfirmDialog';
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '../ui/DropdownMenu';
import { Tooltip } from '../ui/Tooltip';
import { useSettingsDialog } from './settingsDialogStore';
import { modifierLabel } from './shortcuts';
import type { WorkspaceTabRequest } from './workspaceStore';
import { ADMINISTRATION_PATH, MEMBERS_PATH, MY_TEAMS_PATH, NOTIFICATIONS_PATH, PROFILE_PATH } from '../routing/paths';
import './AccountMenu.css';

const adminTab = (initialView: string | null): WorkspaceTabRequest => ({
  type: 'admin',
  initialView,
  initialEditionId: null,
  initialLeagueId: null,
  initialTeamId: null,
  initialUserId: null,
  initialMatchId: null,
  initialTab: null,
});

interface Entry {
  label: string;
  icon: ReactNode;
  tab: WorkspaceTabRequest;
  /** Where the entry leads outside the workspace. */
  path: string;
  adminOnly: boolean;
}

const ENTRIES: readonly Entry[] = [
  { label: 'Admin Console', icon: <Shield size={15} />, tab: adminTab(null), path: ADMINISTRATION_PATH, adminOnly: true },
  { label: 'Audit Logs', icon: <ScrollText size={15} />, tab: adminTab('admin-audit-logs'), path: `${ADMINISTRATION_PATH}/audit-logs`, adminOnly: true },
  { label: 'My Teams', icon: <Users size={15} />, tab: { type: 'my-teams' }, path: MY_TEAMS_PATH, adminOnly: false },
  { label: 'Search Members', icon: <UsersRound size={15} />, tab: { type: 'search-members' }, path: MEMBERS_PATH, adminOnly: true },
];

export interface AccountMenuProps {
  /** Inside the desktop workspace the entries open its tabs; elsewhere they go to their addresses. */
  onOpenTab?(tab: WorkspaceTabRequest): void;
}

/** The avatar's menu: who is signed in, the panels for their role, and the way out. */
export function AccountMenu({ onOpenTab }: AccountMenuProps) {
  const { user, logout } = useAuth();
  const navigate = useNavigate();
  const [confirmSignOut, setConfirmSignOut] = useState(false);
  const name = [user?.first_name, user?.last_name].filter(Boolean).join(' ') || 'Rallyscope User';
  const admin = isAdministrator(user?.role);

  return (
    <>
      <DropdownMenu>
        <DropdownMenuTrigger className="shell-account__trigger" aria-label="Account">
          <Avatar size="sm" src={user?.avatar_url} firstName={user?.first_name} lastName={user?.last_name} />
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end" className="shell-account__menu">
          <DropdownMenuLabel className="shell-account__who">
            <span className="shell-account__name">{name}</span>
            {user?.email && <span className="shell-account__email">{user.email}</span>}
            {isSuperAdmin(user?.role) && <span className="shell-account__role">Super admin</span>}
          </DropdownMenuLabel>
          <DropdownMenuSeparator />
          {!onOpenTab && (
            <DropdownMenuItem icon={<UserRound size={15} />} onSelect={() => void navigate(PROFILE_PATH)}>
              Profile
            </DropdownMenuItem>
          )}
          {ENTRIES.filter((entry) => admin || !entry.adminOnly).map((entry) => (
            <DropdownMenuItem
              key={entry.label}
              icon={entry.icon}
              onSelect={() => (onOpenTab ? onOpenTab(entry.tab) : void navigate(entry.path))}
            >
              {entry.label}
            </DropdownMenuItem>
          ))}
          <DropdownMenuSeparator />
          <DropdownMenuItem icon={<LogOut size={15} />} tone="destructive" onSelect={() => setConfirmSignOut(true)}>
            Sign out
          </DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
      <DeleteConfirmDialog
        open={confirmSignOut}
        onOpenChange={setConfirmSignOut}
        variant="default"
        icon={LogOut}
        title="Sign out of Rallyscope?"
        description="You'll be signed out on this device. Your editions, scout files and analytics stay on your account — sign back in any time to pick up where you left off."
        confirmText="Sign out"
        onConfirm={() => logout()}
      />
    </>
  );
}

/**
 * The title bar's right side until a screen brings its own: a way to the
 * notifications, the settings and the account menu.
 */
export function TitleBarControls() {
  const navigate = useNavigate();
  const openSettings = useSettingsDialog((state) => state.openSettings);
  return (
    <div className="shell-account">
      <Tooltip content="Notifications">
        <button type="button" className="shell-titlebar__icon-button" aria-label="Notifications" onClick={() => void navigate(NOTIFICATIONS_PATH)}>
          <Bell size={16} aria-hidden="true" />
        </button>
      </Tooltip>
      <Tooltip content={`App settings (${modifierLabel()},)`}>
        <button type="button" className="shell-titlebar__icon-button" aria-label="App settings" onClick={() => openSettings('appearance')}>
          <Settings size={16} aria-hidden="true" />
        </button>
      </Tooltip>
      <AccountMenu />
    </div>
  );
}
