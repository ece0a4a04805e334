import { Bell, LogOut, Settings, Shield, UserRound, Users, UsersRound } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { useAuth } from '../auth/useAuth';
import { isAdministrator } from '../permissions/checks';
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
import { ADMINISTRATION_PATH, MEMBERS_PATH, MY_TEAMS_PATH, NOTIFICATIONS_PATH, PROFILE_PATH } from '../routing/paths';
import './AccountMenu.css';

/**
 * The title bar's right side until a screen brings its own: a way to the
 * notifications, the profile panels and out.
 */
export function AccountMenu() {
  const { user, logout } = useAuth();
  const navigate = useNavigate();
  const openSettings = useSettingsDialog((state) => state.openSettings);
  const [confirmSignOut, setConfirmSignOut] = useState(false);
  const name = [user?.first_name, user?.last_name].filter(Boolean).join(' ') || 'Rallyscope User';
  const admin = isAdministrator(user?.role);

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
      <DropdownMenu>
        <DropdownMenuTrigger className="shell-account__trigger" aria-label="Account">
          <Avatar size="sm" src={user?.avatar_url} firstName={user?.first_name} lastName={user?.last_name} />
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end" className="shell-account__menu">
          <DropdownMenuLabel className="shell-account__who">
            <span className="shell-account__name">{name}</span>
            {user?.email && <span className="shell-account__email">{user.email}</span>}
          </DropdownMenuLabel>
          <DropdownMenuSeparator />
          <DropdownMenuItem icon={<UserRound size={15} />} onSelect={() => void navigate(PROFILE_PATH)}>
            Profile
          </DropdownMenuItem>
          <DropdownMenuItem icon={<Users size={15} />} onSelect={() => void navigate(MY_TEAMS_PATH)}>
            My Teams
          </DropdownMenuItem>
          {admin && (
            <>
              <DropdownMenuItem icon={<UsersRound size={15} />} onSelect={() => void navigate(MEMBERS_PATH)}>
                Search Members
              </DropdownMenuItem>
              <DropdownMenuItem icon={<Shield size={15} />} onSelect={() => void navigate(ADMINISTRATION_PATH)}>
                Admin Console
              </DropdownMenuItem>
            </>
          )}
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
    </div>
  );
}
