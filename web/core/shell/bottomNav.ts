import { APP_PATH, HOME_PATH, NOTIFICATIONS_PATH, OLD_MATCHES_PATH, PROFILE_PATH } from '../routing/paths';

export type BottomNavId = 'home' | 'notifications' | 'profile';

export interface BottomNavItem {
  id: BottomNavId;
  label: string;
  path: string;
}

export const BOTTOM_NAV_ITEMS: readonly BottomNavItem[] = [
  { id: 'home', label: 'Home', path: HOME_PATH },
  { id: 'notifications', label: 'Notifications', path: NOTIFICATIONS_PATH },
  { id: 'profile', label: 'You', path: PROFILE_PATH },
];

/** Home also covers the old match addresses and the bare /app. */
export function isBottomNavItemActive(id: BottomNavId, pathname: string): boolean {
  if (id === 'home') return pathname.startsWith(HOME_PATH) || pathname.startsWith(OLD_MATCHES_PATH) || pathname === APP_PATH;
  const item = BOTTOM_NAV_ITEMS.find((candidate) => candidate.id === id);
  return item !== undefined && pathname.startsWith(item.path);
}
