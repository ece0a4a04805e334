import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useNavigate, useParams, useSearchParams } from 'react-router';
import { HOME_PATH, PROFILE_PATH } from '../../core/routing/paths';
import { PanelShell } from '../../core/ui/PanelShell';
import { FullScreenSpinner } from '../../core/ui/Spinner';
import { isWideNow } from '../../core/ui/useIsWide';
import type { WorkspaceTabResolver } from './workspaceRoutes';
import { useWorkspace } from '../../core/shell/workspaceStore';
import './WorkspaceTabRoute.css';

export interface WorkspaceTabRouteProps {
  resolve: WorkspaceTabResolver;
  title: string;
  /** The panel's content when it shows full-screen on a narrow window. */
  children: ReactNode;
}

/**
 * A panel that lives in a workspace tab on wide windows: entering its address
 * there opens the tab and returns home. On narrow windows the panel fills the
 * screen. The width is judged once, on entry, so resizing does not bounce.
 */
export function WorkspaceTabRoute({ resolve, title, children }: WorkspaceTabRouteProps) {
  const [wide] = useState(isWideNow);
  const params = useParams();
  const [search] = useSearchParams();
  const navigate = useNavigate();

  // Entering the route is the one moment that counts.
  const entered = useRef(false);
  useEffect(() => {
    if (!wide || entered.current) return;
    entered.current = true;
    useWorkspace.getState().openTab(resolve(params, search));
    void navigate(HOME_PATH, { replace: true });
  }, [wide, resolve, params, search, navigate]);

  if (wide) return <FullScreenSpinner />;
  return (
    <PanelShell
      title={title}
      onBack={() => void navigate(PROFILE_PATH)}
      onClose={() => void navigate(HOME_PATH)}
      className="shell-fullscreen-panel"
    >
      {children}
    </PanelShell>
  );
}
