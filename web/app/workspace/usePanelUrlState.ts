import { useEffect, useRef } from 'react';
import { useSearchParams } from 'react-router';
import { singletonIdentity, useWorkspace, type AdminTabRequest } from '../../core/shell/workspaceStore';
import { adminTabFromSearch, searchWithAdminView } from './panelParams';

function openAdminTab(): AdminTabRequest | null {
  return useWorkspace.getState().tabs.find((tab): tab is AdminTabRequest => tab.type === 'admin') ?? null;
}

/**
 * The administration tab in the address: `panel` and its companions open it
 * once when the workspace mounts, and its view is written back (replacing the
 * history entry) whenever it changes, so a reload comes back to it.
 */
export function usePanelUrlState(): void {
  const [search, setSearch] = useSearchParams();
  const opened = useRef(false);
  const adminIdentity = useWorkspace((state) => {
    const admin = state.tabs.find((tab) => tab.type === 'admin');
    return admin ? singletonIdentity(admin as AdminTabRequest) : null;
  });

  useEffect(() => {
    if (opened.current) return;
    opened.current = true;
    const tab = adminTabFromSearch(search);
    if (tab) useWorkspace.getState().openTab(tab);
  }, [search]);

  useEffect(() => {
    // Read from the store, which the opening above has already changed.
    const next = searchWithAdminView(search, openAdminTab());
    if (next.toString() !== search.toString()) setSearch(next, { replace: true });
  }, [adminIdentity, search, setSearch]);
}
