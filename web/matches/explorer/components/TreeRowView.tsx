import clsx from 'clsx';
import {
  ChevronRight,
  CircleAlert,
  FileText,
  Film,
  Info,
  LoaderCircle,
  Lock,
  Plus,
  Star,
  TriangleAlert,
  Video,
} from 'lucide-react';
import { memo, useState, type CSSProperties, type DragEvent, type ReactNode } from 'react';
import { LogoBadge } from '../../../core/ui/LogoBadge';
import { Spinner } from '../../../core/ui/Spinner';
import { scoutCount, videoCount } from '../../catalogue/health';
import { matchTitle } from '../../catalogue/labels';
import type { DecoratedMatch } from '../../catalogue/types';
import { useDropTarget } from '../../uploads/dropTargets';
import { useScoutUploadBusy } from '../../uploads/uploadTasks';
import { scoutFileMarks } from '../matchFiles';
import { SECTION_LABELS, type TreeRow } from '../treeRows';
import { useExplorerRowContext } from './explorerContext';
import '../../../core/ui/iconButton.css';
import './TreeRowView.css';

export const TREE_ROW_HEIGHT = 28;
// Narrow steps: in a narrow pane, the room goes to the match titles.
const INDENT_PX = 8;
const START_PX = 4;

export interface TreeRowViewProps {
  row: TreeRow;
  /** The one row the Tab key reaches. */
  tabbable: boolean;
  /** A desktop file drag hovers this row. */
  dropHover: boolean;
}

const plural = (count: number, one: string) => `${count} ${one}${count === 1 ? '' : 's'}`;

/** The label of a row as a screen reader announces it. */
export function rowLabel(row: TreeRow): string {
  switch (row.kind) {
    case 'section':
      return SECTION_LABELS[row.section];
    case 'group':
      return row.name;
    case 'league':
      return row.group.group.leagueName;
    case 'edition':
      return row.edition.edition_year;
    case 'match':
      return matchTitle(row.match);
    case 'scout':
    case 'video':
      return row.label;
    case 'hint':
      return row.text;
  }
}

function expandable(row: TreeRow): boolean | undefined {
  switch (row.kind) {
    case 'section':
    case 'group':
    case 'match':
      return row.open;
    case 'league':
    case 'edition':
      return row.expanded;
    default:
      return undefined;
  }
}

function UploadDot({ title }: { title: string }) {
  return <span className="tree-row__dot" title={title} role="img" aria-label={title} />;
}

function MatchChips({ match }: { match: DecoratedMatch }) {
  const scouts = scoutCount(match);
  const videos = videoCount(match);
  const scoutUploading = useScoutUploadBusy(match.id);
  return (
    <span className="tree-row__chips">
      {match.json_status === 'processing' || scoutUploading ? (
        <span className="tree-row__chip" title="Analyzing scout file…">
          <LoaderCircle size={11} className="tree-row__spin" aria-hidden="true" />
        </span>
      ) : (
        <span className={clsx('tree-row__chip', scouts === 0 && 'tree-row__chip--dim')} title={plural(scouts, 'scout file')}>
          <FileText size={11} aria-hidden="true" />
          {scouts}
        </span>
      )}
      <span className={clsx('tree-row__chip', videos === 0 && 'tree-row__chip--dim')} title={plural(videos, 'video')}>
        <Video size={11} aria-hidden="true" />
        {videos}
      </span>
    </span>
  );
}

const MARK_ICONS = { warning: TriangleAlert, info: Info, primary: Star } as const;

function RowContent({ row }: { row: TreeRow }): ReactNode {
  const { uploading, actions } = useExplorerRowContext();
  switch (row.kind) {
    case 'section':
      return (
        <>
          <span className="tree-row__label tree-row__label--section">{SECTION_LABELS[row.section]}</span>
          {row.section === 'private' && (
            <button
              type="button"
              className="ui-icon-button tree-row__action"
              aria-label="New private match"
              title="New private match"
              tabIndex={-1}
              onClick={(event) => {
                event.stopPropagation();
                actions.newPrivateMatch();
              }}
            >
              <Plus size={14} aria-hidden="true" />
            </button>
          )}
        </>
      );
    case 'group':
      return <span className="tree-row__label tree-row__label--group">{row.name}</span>;
    case 'league': {
      const { group } = row.group;
      return (
        <>
          <LogoBadge src={group.logoUrl} name={group.leagueName} size={16} className="tree-row__logo" />
          <span className="tree-row__label">{group.leagueName}</span>
          {uploading.leagues.has(group.leagueId) && <UploadDot title="A video is uploading in this league" />}
          <span className="tree-row__meta">{group.latest.edition_year}</span>
          {group.latest.accessible === false && <Lock size={12} className="tree-row__lock" aria-label="No access" />}
        </>
      );
    }
    case 'edition':
      return (
        <>
          <span className="tree-row__label">{row.edition.edition_year}</span>
          {uploading.editions.has(row.edition.id) && <UploadDot title="A video is uploading in this edition" />}
          {row.edition.accessible === false && <Lock size={12} className="tree-row__lock" aria-label="No access" />}
        </>
      );
    case 'match':
      return (
        <>
          <span className="tree-row__label">{matchTitle(row.match)}</span>
          <MatchChips match={row.match} />
        </>
      );
    case 'scout':
      return (
        <>
          <FileText size={13} className="tree-row__icon" aria-hidden="true" />
          <span className="tree-row__label">{row.label}</span>
          {scoutFileMarks(row.file).map((mark) => {
            const Icon = MARK_ICONS[mark.kind];
            return (
              <span key={mark.kind} className={`tree-row__mark tree-row__mark--${mark.kind}`} title={mark.title} role="img" aria-label={mark.title}>
                <Icon size={12} aria-hidden="true" />
              </span>
            );
          })}
        </>
      );
    case 'video':
      return (
        <>
          <Film size={13} className="tree-row__icon" aria-hidden="true" />
          <span className="tree-row__label">{row.label}</span>
        </>
      );
    case 'hint':
      return (
        <span className="tree-row__hint">
          {row.busy ? <Spinner size={12} /> : row.text.startsWith("Couldn't") ? <CircleAlert size={12} aria-hidden="true" /> : null}
          {row.text}
        </span>
      );
  }
}

/** Files dragged from the desktop or another window carry the "Files" type. */
const carriesFiles = (event: DragEvent) => Array.from(event.dataTransfer?.types ?? []).includes('Files');

function TreeRowViewInner({ row, tabbable, dropHover }: TreeRowViewProps) {
  const { actions, bindMenu } = useExplorerRowContext();
  const [dragDepth, setDragDepth] = useState(0);
  const droppable = row.kind === 'match' && row.manageable;
  // Rows in view take desktop drops on their match while the user may manage it.
  useDropTarget(row.kind === 'match' ? row.match.id : '', droppable ? (paths) => actions.dropPaths(row.match, paths) : undefined);
  const open = expandable(row);
  const style: CSSProperties = { height: TREE_ROW_HEIGHT, paddingInlineStart: START_PX + row.depth * INDENT_PX };

  if (row.kind === 'hint') {
    return (
      <div className="tree-row tree-row--hint" style={style} role="none" data-row-key={row.key}>
        <RowContent row={row} />
      </div>
    );
  }

  const selected = 'selected' in row ? row.selected : false;
  const dropHandlers = droppable
    ? {
        onDragEnter: (event: DragEvent) => {
          if (!carriesFiles(event)) return;
          event.preventDefault();
          setDragDepth((depth) => depth + 1);
        },
        onDragOver: (event: DragEvent) => {
          if (!carriesFiles(event)) return;
          event.preventDefault();
          event.dataTransfer.dropEffect = 'copy';
        },
        onDragLeave: () => setDragDepth((depth) => Math.max(0, depth - 1)),
        onDrop: (event: DragEvent) => {
          if (!carriesFiles(event)) return;
          event.preventDefault();
          setDragDepth(0);
          actions.dropFiles(row.match, Array.from(event.dataTransfer.files));
        },
      }
    : {};

  return (
    <div
      role="treeitem"
      aria-level={row.depth + 1}
      aria-expanded={open}
      aria-selected={selected}
      aria-label={rowLabel(row)}
      title={rowLabel(row)}
      tabIndex={tabbable ? 0 : -1}
      data-row-key={row.key}
      data-drop-match-id={droppable ? row.match.id : undefined}
      className={clsx(
        'tree-row',
        `tree-row--${row.kind}`,
        selected && 'tree-row--selected',
        (dragDepth > 0 || dropHover) && 'tree-row--drop',
      )}
      style={style}
      onClick={() => actions.activate(row)}
      onDoubleClick={() => actions.doubleActivate(row)}
      {...bindMenu(() => actions.menuItems(row))}
      {...dropHandlers}
    >
      {open === undefined ? (
        <span className="tree-row__twisty" />
      ) : (
        <span
          className={clsx('tree-row__twisty', open && 'tree-row__twisty--open')}
          onClick={(event) => {
            event.stopPropagation();
            actions.setOpen(row, !open);
          }}
          onDoubleClick={(event) => event.stopPropagation()}
        >
          <ChevronRight size={13} aria-hidden="true" />
        </span>
      )}
      <RowContent row={row} />
    </div>
  );
}

/** Rows are rebuilt on every change of the tree; one whose fields are all the same keeps its rendering. */
export function sameRowProps(a: TreeRowViewProps, b: TreeRowViewProps): boolean {
  if (a.tabbable !== b.tabbable || a.dropHover !== b.dropHover) return false;
  if (a.row === b.row) return true;
  const before = a.row as unknown as Record<string, unknown>;
  const after = b.row as unknown as Record<string, unknown>;
  const keys = Object.keys(before);
  return keys.length === Object.keys(after).length && keys.every((key) => before[key] === after[key]);
}

export const TreeRowView = memo(TreeRowViewInner, sameRowProps);
