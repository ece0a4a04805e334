import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useContextMenu, type ContextMenuItem } from './ContextMenu';

function Row({ items }: { items: () => ContextMenuItem[] }) {
  const context = useContextMenu('Row actions');
  return (
    <div>
      <button type="button">Elsewhere</button>
      <div role="treeitem" aria-selected={false} tabIndex={0} {...context.bind(items)}>
        Round 1
      </div>
      {context.menu}
    </div>
  );
}

const row = () => screen.getByRole('treeitem');
const menus = () => screen.queryAllByRole('menu');
const item = (name: string) => screen.getByRole('menuitem', { name });
const focused = () => document.activeElement as HTMLElement;
const press = (key: string) => fireEvent.keyDown(focused(), { key });

function setUp(extra: Partial<Record<string, () => void>> = {}) {
  const calls = { open: vi.fn(), rename: vi.fn(), delete: vi.fn(), csv: vi.fn(), ...extra };
  const items = vi.fn(
    (): ContextMenuItem[] => [
      { label: 'Open', onSelect: calls.open },
      { label: 'Pin', disabled: true },
      { separator: true },
      { label: 'Export', submenu: [{ label: 'CSV', onSelect: calls.csv }, { label: 'PDF', disabled: true }, { label: 'Image' }] },
      { label: 'Rename…', onSelect: calls.rename },
      { label: 'Show archived', checked: true },
      { label: 'Delete', destructive: true, onSelect: calls.delete },
    ],
  );
  render(<Row items={items} />);
  return { calls, items };
}

describe('context menu', () => {
  beforeEach(() => {
    vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockReturnValue(200);
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(150);
    window.innerWidth = 1280;
    window.innerHeight = 800;
  });
  afterEach(() => {
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  it('opens at the pointer on a right click, flipped at the window edges', () => {
    setUp();
    fireEvent.contextMenu(row(), { clientX: 300, clientY: 200 });
    expect(menus()).toHaveLength(1);
    expect(menus()[0]!.getAttribute('aria-label')).toBe('Row actions');
    expect(menus()[0]!.style).toMatchObject({ left: '300px', top: '200px' });

    fireEvent.pointerDown(document.body);
    expect(menus()).toHaveLength(0);
    fireEvent.contextMenu(row(), { clientX: 1250, clientY: 780 });
    expect(menus()[0]!.style).toMatchObject({ left: '1050px', top: '630px' });
  });

  it('cycles through the enabled items with the arrows, chooses with Enter, and gives the focus back', () => {
    const { calls } = setUp();
    row().focus();
    fireEvent.contextMenu(row(), { clientX: 10, clientY: 10 });
    expect(focused()).toBe(menus()[0]);
    press('ArrowDown');
    expect(focused()).toBe(item('Open'));
    press('ArrowDown');
    expect(focused()).toBe(item('Export'));
    press('ArrowDown');
    press('ArrowDown');
    expect(focused()).toBe(screen.getByRole('menuitemcheckbox', { name: 'Show archived' }));
    expect(focused().getAttribute('aria-checked')).toBe('true');
    press('ArrowDown');
    press('ArrowDown');
    expect(focused()).toBe(item('Open'));
    press('ArrowUp');
    expect(focused()).toBe(item('Delete'));
    expect(item('Pin').getAttribute('aria-disabled')).toBe('true');

    press('Enter');
    expect(calls.delete).toHaveBeenCalledOnce();
    expect(menus()).toHaveLength(0);
    expect(focused()).toBe(row());
  });

  it('chooses with Space, starts from the end with ArrowUp, and closes on Escape without choosing', () => {
    const { calls } = setUp();
    fireEvent.contextMenu(row(), { clientX: 10, clientY: 10 });
    press('ArrowUp');
    expect(focused()).toBe(item('Delete'));
    press('Escape');
    expect(menus()).toHaveLength(0);
    expect(calls.delete).not.toHaveBeenCalled();

    fireEvent.contextMenu(row(), { clientX: 10, clientY: 10 });
    press('ArrowDown');
    press(' ');
    expect(calls.open).toHaveBeenCalledOnce();
    expect(menus()).toHaveLength(0);
  });

  it('ignores clicks on disabled items and closes when the focus goes elsewhere', () => {
    setUp();
    fireEvent.contextMenu(row(), { clientX: 10, clientY: 10 });
    fireEvent.click(item('Pin'));
    expect(menus()).toHaveLength(1);
    act(() => screen.getByRole('button', { name: 'Elsewhere' }).focus());
    expect(menus()).toHaveLength(0);
  });

  it('opens a submenu beside its item from the keyboard and leaves it with ArrowLeft or Escape', () => {
    const { calls } = setUp();
    fireEvent.contextMenu(row(), { clientX: 300, clientY: 200 });
    press('ArrowDown');
    press('ArrowDown');
    expect(focused()).toBe(item('Export'));
    press('ArrowRight');
    expect(menus()).toHaveLength(2);
    expect(item('Export').getAttribute('aria-expanded')).toBe('true');
    expect(focused()).toBe(item('CSV'));
    // Only the submenu moves; its disabled entry is passed over.
    press('ArrowDown');
    expect(focused()).toBe(item('Image'));
    press('ArrowLeft');
    expect(menus()).toHaveLength(1);
    expect(focused()).toBe(item('Export'));

    press('Enter');
    expect(focused()).toBe(item('CSV'));
    press('Escape');
    expect(menus()).toHaveLength(1);
    press('ArrowRight');
    press('Enter');
    expect(calls.csv).toHaveBeenCalledOnce();
    expect(menus()).toHaveLength(0);
  });

  it('opens a submenu when the pointer rests on its item and closes it on a plain item', () => {
    setUp();
    fireEvent.contextMenu(row(), { clientX: 300, clientY: 200 });
    fireEvent.pointerMove(item('Export'));
    expect(menus()).toHaveLength(2);
    expect(focused()).toBe(item('Export'));
    fireEvent.pointerMove(item('Rename…'));
    expect(menus()).toHaveLength(1);
  });

  it('opens after a touch held still for 500 ms, and ignores the context event that follows', () => {
    vi.useFakeTimers();
    const { items } = setUp();
    fireEvent.pointerDown(row(), { pointerType: 'touch', clientX: 100, clientY: 100 });
    fireEvent.pointerMove(row(), { pointerType: 'touch', clientX: 106, clientY: 107 });
    act(() => vi.advanceTimersByTime(499));
    expect(menus()).toHaveLength(0);
    act(() => vi.advanceTimersByTime(1));
    expect(menus()).toHaveLength(1);
    expect(menus()[0]!.style).toMatchObject({ left: '100px', top: '100px' });
    expect(items).toHaveBeenCalledTimes(1);

    // The browser's own context event for the same press.
    act(() => vi.advanceTimersByTime(900));
    fireEvent.contextMenu(row(), { clientX: 100, clientY: 100 });
    expect(items).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(200));
    fireEvent.contextMenu(row(), { clientX: 100, clientY: 100 });
    expect(items).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['a touch that moves more than 10 px', { pointerType: 'touch' }, { clientX: 100, clientY: 111 }],
    ['a touch lifted early', { pointerType: 'touch' }, null],
    ['a mouse press held still', { pointerType: 'mouse' }, { clientX: 100, clientY: 100 }],
  ])('does not open for %s', (_, down, move) => {
    vi.useFakeTimers();
    setUp();
    fireEvent.pointerDown(row(), { ...down, clientX: 100, clientY: 100 });
    if (move) fireEvent.pointerMove(row(), { ...down, ...move });
    else fireEvent.pointerUp(row(), down);
    act(() => vi.advanceTimersByTime(600));
    expect(menus()).toHaveLength(0);
  });
});
