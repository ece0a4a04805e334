import clsx from 'clsx';
import { Bell, House } from 'lucide-react';
import { useLocation, useNavigate } from 'react-router';
import { useAuth } from '../auth/useAuth';
import { useEdgeColors } from '../host/useEdgeColors';
import { Avatar } from '../ui/Avatar';
import { BOTTOM_NAV_ITEMS, isBottomNavItemActive, type BottomNavId } from './bottomNav';
import './BottomNav.css';

/** Narrow windows' way around: Home, Notifications and You. */
export function BottomNav() {
  useEdgeColors('--card', '--card');
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { user } = useAuth();

  const icon = (id: BottomNavId, active: boolean) => {
    if (id === 'home') return <House size={21} strokeWidth={active ? 2.4 : 1.9} aria-hidden="true" />;
    if (id === 'notifications') return <Bell size={21} strokeWidth={active ? 2.4 : 1.9} aria-hidden="true" />;
    return (
      <span aria-hidden="true">
        <Avatar size="xs" src={user?.avatar_url} firstName={user?.first_name} lastName={user?.last_name} ring={active} />
      </span>
    );
  };

  return (
    <nav className="shell-bottom-nav" aria-label="Main">
      {BOTTOM_NAV_ITEMS.map((item) => {
        const active = isBottomNavItemActive(item.id, pathname);
        return (
          <button
            key={item.id}
            type="button"
            className={clsx('shell-bottom-nav__item', active && 'shell-bottom-nav__item--active')}
            aria-current={active ? 'page' : undefined}
            onClick={() => void navigate(item.path)}
          >
            {icon(item.id, active)}
            <span>{item.label}</span>
          </button>
        );
      })}
    </nav>
  );
}
