import { useQueryClient } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useNavigate } from 'react-router';
import { useAuth } from '../../../core/auth/useAuth';
import { useWorkspace } from '../../../core/shell/workspaceStore';
import { toast } from '../../../core/toast/toast';
import type { ContextMenuItem } from '../../../core/ui/ContextMenu';
import { seedMatchDetail } from '../../catalogue/api/matchQueries';
import { matchTitleDashed } from '../../catalogue/labels';
import { canDeleteMatchFile, canSetPrimaryScout } from '../../catalogue/rights';
import { needsPrimaryConfirmation } from '../../catalogue/teamMatchStatus';
import type { DecoratedMatch } from '../../catalogue/types';
import { homePath } from '../../home/leagueRail';
import type { ExplorerDialog } from '../explorerDialog';
import { pickFiles } from '../filePicker';
import type { ExplorerLeagueGroup } from '../leagueGroups';
import { useUploadFilesToMatch } from '../../uploads/hooks/useUploadFilesToMatch';
import { useUploadPathsToMatch } from '../../uploads/hooks/useUploadPathsToMatch';
import { useExplorerView } from '../stores/explorerViewStore';
import { useTreePrefs } from '../stores/treePrefsStore';
import type { TreeRow } from '../treeRows';

export interface MatchTabChoice {
  type: 'match' | 'video';
  preview?: boolean;
  scoutFileId?: string | null;
  videoId?: string | null;
}

/** What the tree's rows do; one stable object for every row. */
export interface ExplorerActions {
  /** A click, or Enter or Space. */
  activate(row: TreeRow): void;
  doubleActivate(row: TreeRow): void;
  /** ArrowRight, ArrowLeft and the row's chevron. */
  setOpen(row: TreeRow, open: boolean): void;
  menuItems(row: TreeRow): ContextMenuItem[];
  newPrivateMatch(): void;
  /** Files the browser dropped on a match row. */
  dropFiles(match: DecoratedMatch, files: readonly File[]): void;
  /** Paths dropped on a match row from the desktop. */
  dropPaths(match: DecoratedMatch, paths: readonly string[]): void;
}

/** What "Upload video…" offers in the system's chooser. */
export const VIDEO_PICKER_ACCEPT = 'video/*,.mp4,.mov,.m4v,.mkv,.avi,.webm';

export const COPY_LINK_DONE = 'Video link copied';
export const COPY_LINK_FAILED = 'Could not copy the link';

async function copyText(text: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
    toast.success(COPY_LINK_DONE);
  } catch {
    toast.error(null, COPY_LINK_FAILED);
  }
}

function isOpen(row: TreeRow): boolean {
  switch (row.kind) {
    case 'section':
    case 'group':
      return row.open;
    case 'league':
    case 'edition':
      return row.expanded;
    case 'match':
      return row.open;
    default:
      return false;
  }
}

/** Which file a tab opened from a file row shows; the primary scout file and the default video are null. */
function fileChoice(row: TreeRow): Pick<MatchTabChoice, 'scoutFileId' | 'videoId'> {
  if (row.kind === 'scout') return { scoutFileId: row.file.is_primary ? null : row.file.id };
  if (row.kind === 'video') return { videoId: row.match.videos?.[0]?.id === row.video.id ? null : row.video.id };
  return {};
}

export function useExplorerActions(
  setDialog: (dialog: ExplorerDialog) => void,
  onOpenEdition?: (editionId: string) => void,
): ExplorerActions {
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  const { user } = useAuth();
  const uploadFiles = useUploadFilesToMatch();
  const uploadPaths = useUploadPathsToMatch();

  return useMemo(() => {
    const prefs = () => useTreePrefs.getState();
    const view = () => useExplorerView.getState();

    const openTab = (match: DecoratedMatch, choice: MatchTabChoice) => {
      seedMatchDetail(queryClient, match);
      useWorkspace.getState().openTab(
        {
          type: choice.type,
          matchId: match.id,
          label: matchTitleDashed(match),
          match,
          scoutFileId: choice.scoutFileId ?? null,
          videoId: choice.videoId ?? null,
        },
        { preview: choice.preview ?? false },
      );
    };

    const setLeagueOpen = (group: ExplorerLeagueGroup, open: boolean) => {
      prefs().setLeagueExpanded(group.leagueId, open);
      prefs().setEditionExpanded(group.latest.id, open);
    };

    const openEdition = (editionId: string) => {
      void navigate(homePath(editionId));
      onOpenEdition?.(editionId);
    };

    // The flows report their own failures; a drop or a pick has nothing to wait for.
    const dropFiles = (match: DecoratedMatch, files: readonly File[]) => {
      if (files.length > 0) void uploadFiles(match, files);
    };
    const dropPaths = (match: DecoratedMatch, paths: readonly string[]) => void uploadPaths(match, paths);
    const pickAndUpload = (match: DecoratedMatch, accept: string) => void pickFiles(accept).then((files) => dropFiles(match, files));

    const setOpen = (row: TreeRow, open: boolean) => {
      switch (row.kind) {
        case 'section':
          if (row.open !== open) view().toggleSection(row.section);
          return;
        case 'group':
          if (row.open !== open) view().toggleGroup(row.name);
          return;
        case 'league':
          return setLeagueOpen(row.group.group, open);
        case 'edition':
          return prefs().setEditionExpanded(row.edition.id, open);
        case 'match':
          return view().setMatchOpen(row.key, open);
        default:
          return;
      }
    };

    const activate = (row: TreeRow) => {
      switch (row.kind) {
        case 'section':
        case 'group':
        case 'match':
          return setOpen(row, !isOpen(row));
        case 'league':
          setLeagueOpen(row.group.group, true);
          return openEdition(row.group.group.latest.id);
        case 'edition':
          prefs().setEditionExpanded(row.edition.id, true);
          return openEdition(row.edition.id);
        case 'scout':
        case 'video':
          return openTab(row.match, { type: 'match', preview: true, ...fileChoice(row) });
        default:
          return;
      }
    };

    const doubleActivate = (row: TreeRow) => {
      if (row.kind === 'match') openTab(row.match, { type: 'match' });
      if (row.kind === 'scout' || row.kind === 'video') openTab(row.match, { type: 'match', ...fileChoice(row) });
    };

    const expandItem = (row: TreeRow): ContextMenuItem => {
      const open = isOpen(row);
      return { label: open ? 'Collapse' : 'Expand', onSelect: () => setOpen(row, !open) };
    };

    const menuItems = (row: TreeRow): ContextMenuItem[] => {
      switch (row.kind) {
        case 'section':
          return row.section === 'private' ? [{ label: 'New private match', onSelect: () => setDialog({ kind: 'private-form', match: null }) }] : [];
        case 'league':
          return [
            expandItem(row),
            { separator: true },
            { label: 'Hide this league', onSelect: () => prefs().setLeagueExcluded(row.group.group.leagueId, true) },
          ];
        case 'edition':
          return [expandItem(row)];
        case 'match': {
          const items: ContextMenuItem[] = [{ label: 'Open', onSelect: () => openTab(row.match, { type: 'match' }) }];
          if (!row.manageable) return items;
          items.push(
            { separator: true },
            { label: 'Upload scout file…', onSelect: () => pickAndUpload(row.match, '.dvw') },
            { label: 'Upload video…', onSelect: () => pickAndUpload(row.match, VIDEO_PICKER_ACCEPT) },
          );
          if (row.match.is_private) {
            items.push(
              { label: 'Rename…', onSelect: () => setDialog({ kind: 'private-form', match: row.match }) },
              { label: 'Delete match', destructive: true, onSelect: () => setDialog({ kind: 'delete-match', match: row.match }) },
            );
          }
          return items;
        }
        case 'scout': {
          const { match, file } = row;
          const items: ContextMenuItem[] = [
            { label: 'Open in Analysis', onSelect: () => openTab(match, { type: 'video', ...fileChoice(row) }) },
          ];
          if (canSetPrimaryScout(user, match)) {
            items.push({
              label: 'Set as primary',
              disabled: file.is_primary,
              onSelect: () => setDialog({ kind: 'set-primary', match, file, confirm: needsPrimaryConfirmation(file) }),
            });
          }
          if (canDeleteMatchFile(user, match, file)) {
            items.push({ label: 'Delete', destructive: true, onSelect: () => setDialog({ kind: 'delete-scout', match, file }) });
          }
          return items;
        }
        case 'video': {
          const { match, video } = row;
          const items: ContextMenuItem[] = [
            { label: 'Open in Review', onSelect: () => openTab(match, { type: 'video', ...fileChoice(row) }) },
            { label: 'Copy link', onSelect: () => void copyText(video.video_url) },
          ];
          if (canDeleteMatchFile(user, match, video)) {
            items.push({ label: 'Delete', destructive: true, onSelect: () => setDialog({ kind: 'delete-video', match, video }) });
          }
          return items;
        }
        default:
          return [];
      }
    };

    return {
      activate,
      doubleActivate,
      setOpen,
      menuItems,
      newPrivateMatch: () => setDialog({ kind: 'private-form', match: null }),
      dropFiles,
      dropPaths,
    };
  }, [navigate, queryClient, user, setDialog, onOpenEdition, uploadFiles, uploadPaths]);
}
