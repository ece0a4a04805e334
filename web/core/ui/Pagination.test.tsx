import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { Pagination, paginationView, type PaginationInput } from './Pagination';

describe('pagination texts', () => {
  it.each<[string, PaginationInput, Partial<ReturnType<typeof paginationView>>]>([
    ['first of several pages', { page: 1, pageSize: 20, total: 45 }, { summary: '1–20 of 45', pageLabel: '1 / 3', hasPrevious: false, hasNext: true, visible: true }],
    ['last, partly filled page', { page: 3, pageSize: 20, total: 45 }, { summary: '41–45 of 45', pageLabel: '3 / 3', hasPrevious: true, hasNext: false }],
    ['a single page', { page: 1, pageSize: 20, total: 7 }, { summary: '1–7 of 7', pageLabel: '1 / 1', visible: false }],
    ['an empty list', { page: 1, pageSize: 20, total: 0 }, { summary: '0–0 of 0', pageLabel: '1 / 1', visible: false }],
    ['no total, more to come', { page: 2, pageSize: 25, hasMore: true }, { summary: '26–50', pageLabel: '2', hasPrevious: true, hasNext: true }],
    ['no total, the end', { page: 2, pageSize: 25, hasMore: false }, { hasNext: false, visible: true }],
    ['no total, nothing at all', { page: 1, pageSize: 25, itemCount: 0 }, { summary: '0–24', visible: false }],
  ])('%s', (_case, input, view) => {
    expect(paginationView(input)).toMatchObject(view);
  });
});

describe('Pagination', () => {
  it('is hidden when there is nowhere to go', () => {
    const { container } = render(<Pagination page={1} pageSize={20} total={5} onPageChange={() => undefined} />);
    expect(container.innerHTML).toBe('');
  });

  it('moves one page back and forth', () => {
    const onPageChange = vi.fn();
    render(<Pagination page={2} pageSize={20} total={100} onPageChange={onPageChange} />);
    expect(screen.getByText('21–40 of 100')).toBeTruthy();
    expect(screen.getByText('2 / 5')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Previous page' }));
    fireEvent.click(screen.getByRole('button', { name: 'Next page' }));
    expect(onPageChange.mock.calls).toEqual([[1], [3]]);
  });
});
