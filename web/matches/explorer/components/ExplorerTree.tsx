import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { useRowWindow } from '../hooks/useRowWindow';
import type { TreeRow } from '../treeRows';
import { useExplorerRowContext } from './explorerContext';
import { TREE_ROW_HEIGHT, TreeRowView } from './TreeRowView';
import './ExplorerTree.css';

export interface ExplorerTreeProps {
  rows: readonly TreeRow[];
  /** The match row a desktop file drag hovers, by key. */
  dropHoverKey: string | null;
}

const focusable = (row: TreeRow | undefined) => row !== undefined && row.kind !== 'hint';

function nextFocusable(rows: readonly TreeRow[], from: number, step: 1 | -1): number {
  for (let index = from + step; index >= 0 && index < rows.length; index += step) if (focusable(rows[index])) return index;
  return from;
}

/** The tree of leagues, editions, matches and files, drawn a window of rows at a time. */
export function ExplorerTree({ rows, dropHoverKey }: ExplorerTreeProps) {
  const { actions } = useExplorerRowContext();
  const scroller = useRef<HTMLDivElement>(null);
  const { first, last, onScroll } = useRowWindow(scroller, rows.length, TREE_ROW_HEIGHT);
  const [focusKey, setFocusKey] = useState<string | null>(null);
  // Set when the keyboard moved the focus, so the row gets it once it is drawn.
  const pendingFocus = useRef<string | null>(null);

  const focusIndex = Math.max(
    0,
    rows.findIndex((row) => row.key === focusKey),
  );
  const tabbableIndex = focusable(rows[focusIndex]) ? focusIndex : nextFocusable(rows, -1, 1);

  useEffect(() => {
    const key = pendingFocus.current;
    if (!key) return;
    const rowsDrawn = scroller.current?.querySelectorAll<HTMLElement>('[data-row-key]') ?? [];
    const element = Array.from(rowsDrawn).find((drawn) => drawn.dataset.rowKey === key);
    if (element) {
      pendingFocus.current = null;
      element.focus({ preventScroll: true });
    }
  });

  const moveTo = (index: number) => {
    const row = rows[index];
    const element = scroller.current;
    if (!row || !element) return;
    const top = index * TREE_ROW_HEIGHT;
    if (top < element.scrollTop) element.scrollTop = top;
    else if (top + TREE_ROW_HEIGHT > element.scrollTop + element.clientHeight && element.clientHeight > 0) {
      element.scrollTop = top + TREE_ROW_HEIGHT - element.clientHeight;
    }
    onScroll();
    pendingFocus.current = row.key;
    setFocusKey(row.key);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const target = (event.target as HTMLElement).closest<HTMLElement>('[role="treeitem"]');
    if (!target || !scroller.current?.contains(target)) return;
    const index = rows.findIndex((row) => row.key === target.dataset.rowKey);
    const row = rows[index];
    if (!row) return;
    switch (event.key) {
      case 'Enter':
      case ' ':
        actions.activate(row);
        break;
      case 'ArrowRight':
        actions.setOpen(row, true);
        break;
      case 'ArrowLeft':
        actions.setOpen(row, false);
        break;
      case 'ArrowDown':
        moveTo(nextFocusable(rows, index, 1));
        break;
      case 'ArrowUp':
        moveTo(nextFocusable(rows, index, -1));
        break;
      case 'Home':
        moveTo(nextFocusable(rows, -1, 1));
        break;
      case 'End':
        moveTo(nextFocusable(rows, rows.length, -1));
        break;
      default:
        return;
    }
    event.preventDefault();
  };

  return (
    <div
      ref={scroller}
      className="explorer-tree"
      role="tree"
      aria-label="Leagues"
      onScroll={onScroll}
      onKeyDown={onKeyDown}
      onFocus={(event) => {
        const key = (event.target as HTMLElement).dataset.rowKey;
        if (key && key !== focusKey) setFocusKey(key);
      }}
    >
      <div
        className="explorer-tree__canvas"
        style={{ height: rows.length * TREE_ROW_HEIGHT, paddingTop: first * TREE_ROW_HEIGHT }}
      >
        {rows.slice(first, last).map((row, offset) => (
          <TreeRowView
            key={row.key}
            row={row}
            tabbable={first + offset === tabbableIndex}
            dropHover={row.key === dropHoverKey}
          />
        ))}
      </div>
    </div>
  );
}
