import type { WorkspaceTab } from '../../core/shell/workspaceStore';

/** Tabs about matches, whose match the right pane previews. */
export function previewsMatches(tab: WorkspaceTab | undefined): boolean {
  return tab?.type === 'match' || tab?.type === 'video' || tab?.type === 'analytics';
}

/** The right pane shows for match, video and analytics tabs while it is open, and whenever a player is shown in it. */
export function isRightPaneShown(activeTab: WorkspaceTab | undefined, rightPanelOpen: boolean, playerShown: boolean): boolean {
  return playerShown || (rightPanelOpen && previewsMatches(activeTab));
}
