import clsx from 'clsx';
import { Suspense, type ReactNode } from 'react';
import { Outlet } from 'react-router';
import { PageSpinner } from '../../core/ui/Spinner';
import { useIsWide } from '../../core/ui/useIsWide';
import { TitleBarControls } from '../../core/shell/AccountMenu';
import { BottomNav } from '../../core/shell/BottomNav';
import { SettingsDialog } from '../placeholders/SettingsDialog';
import { SearchPalette } from '../../core/shell/search/SearchPalette';
import { SearchTrigger } from '../../core/shell/SearchTrigger';
import { StatusBar } from '../../core/shell/StatusBar';
import { BackgroundTasksPanel } from '../../matches/downloads/components/BackgroundTasksPanel';
import { TaskIndicators } from '../../matches/downloads/components/TaskIndicators';
import { DesktopDropLayer } from '../../matches/uploads/components/DesktopDropLayer';
import { TitleBar } from '../../core/shell/TitleBar';
import './ShellFrame.css';

export interface ShellFrameProps {
  /** Signed-in chrome: search, account menu, settings. */
  appControls: boolean;
  /** Narrow windows get the bottom navigation. */
  bottomNav: boolean;
  children?: ReactNode;
}

/**
 * The frame shared by the layouts. Bars come and go with the width, but the
 * main area keeps its place in the tree, so crossing the breakpoint does not
 * remount the screen inside it.
 */
export function ShellFrame({ appControls, bottomNav, children }: ShellFrameProps) {
  const wide = useIsWide();
  return (
    <div className={clsx('shell-frame', wide ? 'shell-frame--wide' : 'shell-frame--narrow')}>
      {wide && <TitleBar centerFallback={appControls ? <SearchTrigger /> : null} rightFallback={appControls ? <TitleBarControls /> : null} />}
      {wide && appControls && <SearchPalette />}
      {wide && appControls && <SettingsDialog />}
      <main className="shell-main">
        <Suspense fallback={<PageSpinner />}>{children ?? <Outlet />}</Suspense>
      </main>
      {/* The workspace puts the indicators beside its own controls; other screens get them alone. */}
      {wide ? <StatusBar leftFallback={appControls ? <TaskIndicators /> : null} /> : bottomNav ? <BottomNav /> : null}
      {/* Uploads and downloads running behind the screens; the indicators hide and show the panel. */}
      {appControls && <BackgroundTasksPanel aboveBottomNav={bottomNav} />}
      {/* Files dragged onto the desktop window from the file system, wherever they land. */}
      {appControls && <DesktopDropLayer />}
    </div>
  );
}
