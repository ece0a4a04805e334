import { LayoutPanelLeft, PanelLeftClose, PanelLeftOpen, PanelRightClose, PanelRightOpen, Settings } from 'lucide-react';
import { useSettingsDialog } from '../../core/shell/settingsDialogStore';
import { StatusBarSlot } from '../../core/shell/slots';
import { useWorkspace } from '../../core/shell/workspaceStore';
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '../../core/ui/DropdownMenu';
import { TaskIndicators } from '../../matches/downloads/components/TaskIndicators';
import { LEFT_SIDEBAR_KEYS, RIGHT_SIDEBAR_KEYS } from './workspaceShortcuts';
import './WorkspaceStatusBar.css';

function LayoutMenu() {
  const leftPanelOpen = useWorkspace((state) => state.leftPanelOpen);
  const rightPanelOpen = useWorkspace((state) => state.rightPanelOpen);
  const store = useWorkspace.getState();
  return (
    <DropdownMenu>
      <DropdownMenuTrigger className="ws-status-button" aria-label="Layout" title="Layout">
        <LayoutPanelLeft size={13} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        <DropdownMenuCheckboxItem checked={leftPanelOpen} onCheckedChange={store.setLeftPanelOpen}>
          <span className="ws-status-menu__entry">
            Left sidebar <span className="ui-menu__shortcut">{LEFT_SIDEBAR_KEYS}</span>
          </span>
        </DropdownMenuCheckboxItem>
        <DropdownMenuCheckboxItem checked={rightPanelOpen} onCheckedChange={store.setRightPanelOpen}>
          <span className="ws-status-menu__entry">
            Right sidebar <span className="ui-menu__shortcut">{RIGHT_SIDEBAR_KEYS}</span>
          </span>
        </DropdownMenuCheckboxItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem
          onSelect={() => {
            store.setLeftPanelOpen(true);
            store.setRightPanelOpen(true);
          }}
        >
          Reset layout
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

export interface WorkspaceStatusBarProps {
  /** The match of the active match or video tab, which lights the offline indicator when it is kept offline. */
  activeMatchId: string | null;
  rightPaneShown: boolean;
  onToggleRightPane(): void;
}

/** The workspace's pane toggles, background task indicators and settings, in the status bar's slots. */
export function WorkspaceStatusBar({ activeMatchId, rightPaneShown, onToggleRightPane }: WorkspaceStatusBarProps) {
  const leftPanelOpen = useWorkspace((state) => state.leftPanelOpen);
  const openSettings = useSettingsDialog((state) => state.openSettings);
  const leftLabel = leftPanelOpen ? 'Hide match list' : 'Show match list';
  const rightLabel = rightPaneShown ? 'Hide right panel' : 'Show right panel';
  return (
    <>
      <StatusBarSlot side="left">
        <button type="button" className="ws-status-button" aria-label={leftLabel} title={leftLabel} onClick={useWorkspace.getState().toggleLeftPanel}>
          {leftPanelOpen ? <PanelLeftClose size={13} aria-hidden="true" /> : <PanelLeftOpen size={13} aria-hidden="true" />}
        </button>
        <TaskIndicators openMatchId={activeMatchId} />
      </StatusBarSlot>
      <StatusBarSlot side="right">
        <button type="button" className="ws-status-button ws-status-button--text" title="App settings (⌘,)" onClick={() => openSettings('appearance')}>
          <Settings size={13} aria-hidden="true" />
          Settings
        </button>
        <LayoutMenu />
        <button type="button" className="ws-status-button" aria-label={rightLabel} title={rightLabel} onClick={onToggleRightPane}>
          {rightPaneShown ? <PanelRightClose size={13} aria-hidden="true" /> : <PanelRightOpen size={13} aria-hidden="true" />}
        </button>
      </StatusBarSlot>
    </>
  );
}
