import { ChevronLeft, ChevronRight } from 'lucide-react';
import { Button } from './Button';
import './Pagination.css';

export interface PaginationInput {
  /** 1-based. */
  page: number;
  pageSize: number;
  /** Total number of items, when the server says. */
  total?: number | null;
  /** Items on this page; 0 makes the summary start at 0. */
  itemCount?: number;
  /** Without a total, whether a next page exists. */
  hasMore?: boolean;
}

export interface PaginationView {
  summary: string;
  pageLabel: string;
  hasPrevious: boolean;
  hasNext: boolean;
  /** The row only shows when there is somewhere to go. */
  visible: boolean;
}

export function paginationView({ page, pageSize, total, itemCount, hasMore = false }: PaginationInput): PaginationView {
  const known = typeof total === 'number';
  const empty = known ? total === 0 : itemCount === 0;
  const first = empty ? 0 : (page - 1) * pageSize + 1;
  const hasPrevious = page > 1;
  if (known) {
    const last = Math.min(page * pageSize, total);
    const pages = Math.max(1, Math.ceil(total / pageSize));
    const hasNext = page < pages;
    return {
      summary: `${first}–${last} of ${total}`,
      pageLabel: `${page} / ${pages}`,
      hasPrevious,
      hasNext,
      visible: hasPrevious || hasNext,
    };
  }
  return {
    summary: `${first}–${first + pageSize - 1}`,
    pageLabel: String(page),
    hasPrevious,
    hasNext: hasMore,
    visible: hasPrevious || hasMore,
  };
}

export interface PaginationProps extends PaginationInput {
  onPageChange(page: number): void;
}

export function Pagination({ onPageChange, ...input }: PaginationProps) {
  const view = paginationView(input);
  if (!view.visible) return null;
  return (
    <nav className="ui-pagination" aria-label="Pagination">
      <span className="ui-pagination__summary">{view.summary}</span>
      <div className="ui-pagination__controls">
        <Button variant="ghost" size="icon-sm" aria-label="Previous page" disabled={!view.hasPrevious} onClick={() => onPageChange(input.page - 1)}>
          <ChevronLeft size={15} aria-hidden="true" />
        </Button>
        <span className="ui-pagination__page">{view.pageLabel}</span>
        <Button variant="ghost" size="icon-sm" aria-label="Next page" disabled={!view.hasNext} onClick={() => onPageChange(input.page + 1)}>
          <ChevronRight size={15} aria-hidden="true" />
        </Button>
      </div>
    </nav>
  );
}
