import type { WorkspaceTab } from './workspaceStore';

const FIXED_LABELS: Record<Exclude<WorkspaceTab['type'], 'match' | 'video'>, string> = {
  analytics: 'Analytics',
  admin: 'Admin Console',
  'my-teams': 'My Teams',
  'search-members': 'Search Members',
  notifications: 'Activity',
};

/** Each side of a match title keeps at most this many characters, the ellipsis included. */
export const TAB_LABEL_SIDE_MAX = 14;
const SIDES_SEPARATOR = ' – ';

function cut(text: string): string {
  const characters = Array.from(text);
  return characters.length > TAB_LABEL_SIDE_MAX ? `${characters.slice(0, TAB_LABEL_SIDE_MAX - 1).join('')}…` : text;
}

/** The tab's whole name, shown as its title. */
export function tabLabel(tab: WorkspaceTab): string {
  return tab.type === 'match' || tab.type === 'video' ? tab.label : FIXED_LABELS[tab.type];
}

/** A name that fits a tab: both teams of "Home – Away" stay readable, each cut on its own. */
export function shortLabel(label: string): string {
  return label.split(SIDES_SEPARATOR).map(cut).join(SIDES_SEPARATOR);
}

export function shortTabLabel(tab: WorkspaceTab): string {
  return shortLabel(tabLabel(tab));
}
