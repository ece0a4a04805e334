export type BottomNavId = 'home' | 'notifications' | 'profile';

export interface BottomNavItem {
  id: BottomNavId;
  label: string;
  path: string;
}

export const BOTTOM_NAV_ITEMS: readonly BottomNavItem[] = [
  { id: 'home', label: 'Home', path: '/app/home' },
  { id: 'notifications', label: 'Notifications', path: '/app/notifications' },
  { id: 'profile', label: 'You', path: '/app/profile' },
];

/** Home also covers the old match addresses and the bare /app. */
export function isBottomNavItemActive(id: BottomNavId, pathname: string): boolean {
  if (id === 'home') return pathname.startsWith('/app/home') || pathname.startsWith('/app/matches') || pathname === '/app';
  const item = BOTTOM_NAV_ITEMS.find((candidate) => candidate.id === id);
  return item !== undefined && pathname.startsWith(item.path);
}
