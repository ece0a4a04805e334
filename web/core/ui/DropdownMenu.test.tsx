import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  DropdownMenu,
  DropdownMenuCheckboxItem,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from './DropdownMenu';

interface Handlers {
  onEdit?: (event: Event) => void;
  onPin?: (checked: boolean) => void;
}

function Menu({ onEdit = () => undefined, onPin = () => undefined }: Handlers) {
  return (
    <div>
      <p data-testid="outside">Elsewhere</p>
      <DropdownMenu>
        <DropdownMenuTrigger aria-label="Actions">⋯</DropdownMenuTrigger>
        <DropdownMenuContent align="end">
          <DropdownMenuLabel>Match</DropdownMenuLabel>
          <DropdownMenuItem onSelect={onEdit}>Edit</DropdownMenuItem>
          <DropdownMenuItem disabled>Export</DropdownMenuItem>
          <DropdownMenuSeparator />
          <DropdownMenuCheckboxItem checked={false} onCheckedChange={onPin}>
            Pinned
          </DropdownMenuCheckboxItem>
        </DropdownMenuContent>
      </DropdownMenu>
    </div>
  );
}

const trigger = () => screen.getByRole('button', { name: 'Actions' });
const menu = () => screen.queryByRole('menu');
const item = (name: string) => screen.getByRole('menuitem', { name });

describe('dropdown menu', () => {
  it('opens from the keyboard onto its first item, walks the enabled items and closes back onto the trigger', () => {
    render(<Menu />);
    expect(trigger().getAttribute('aria-expanded')).toBe('false');

    fireEvent.keyDown(trigger(), { key: 'Enter' });
    expect(menu()).not.toBeNull();
    expect(trigger().getAttribute('aria-expanded')).toBe('true');
    expect(trigger().getAttribute('aria-controls')).toBe(menu()!.id);
    expect(menu()!.getAttribute('aria-labelledby')).toBe(trigger().id);
    expect(document.activeElement).toBe(item('Edit'));

    // The disabled item is passed over.
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowDown' });
    expect(document.activeElement).toBe(screen.getByRole('menuitemcheckbox', { name: 'Pinned' }));
    expect(item('Export').getAttribute('aria-disabled')).toBe('true');
    expect(item('Edit').hasAttribute('aria-disabled')).toBe(false);
    fireEvent.keyDown(document.activeElement!, { key: 'Home' });
    expect(document.activeElement).toBe(item('Edit'));

    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(menu()).toBeNull();
    expect(document.activeElement).toBe(trigger());
  });

  it('opens onto its last item with the up arrow, and toggles with clicks', () => {
    render(<Menu />);
    fireEvent.keyDown(trigger(), { key: 'ArrowUp' });
    expect(document.activeElement).toBe(screen.getByRole('menuitemcheckbox', { name: 'Pinned' }));
    fireEvent.click(trigger());
    expect(menu()).toBeNull();
    fireEvent.click(trigger());
    expect(document.activeElement).toBe(menu());
  });

  it('runs the chosen item and closes, unless the item keeps it open; a disabled item does nothing', () => {
    const onEdit = vi.fn();
    const onPin = vi.fn();
    render(<Menu onEdit={onEdit} onPin={onPin} />);

    fireEvent.click(trigger());
    fireEvent.click(item('Export'));
    expect(menu()).not.toBeNull();

    fireEvent.click(item('Edit'));
    expect(onEdit).toHaveBeenCalledTimes(1);
    expect(menu()).toBeNull();
    expect(document.activeElement).toBe(trigger());

    fireEvent.keyDown(trigger(), { key: 'Enter' });
    fireEvent.keyDown(screen.getByRole('menuitemcheckbox', { name: 'Pinned' }), { key: ' ' });
    expect(onPin).toHaveBeenCalledWith(true);
    expect(menu()).toBeNull();

    render(<Menu onEdit={(event) => event.preventDefault()} />);
    const [, second] = screen.getAllByRole('button', { name: 'Actions' });
    fireEvent.click(second!);
    fireEvent.click(item('Edit'));
    expect(menu()).not.toBeNull();
  });

  it.each([
    ['a press outside', true, () => fireEvent.pointerDown(screen.getByTestId('outside'))],
    ['a scroll of the page', true, () => fireEvent.scroll(document)],
    ['a scroll inside the menu', false, () => fireEvent.scroll(menu()!)],
    ['the focus moving elsewhere', true, () => act(() => screen.getByRole('button', { name: 'Other' }).focus())],
    ['Tab', true, () => fireEvent.keyDown(item('Edit'), { key: 'Tab' })],
  ])('after %s it is closed: %s', (_case, closes, happen) => {
    render(
      <>
        <Menu />
        <button type="button">Other</button>
      </>,
    );
    fireEvent.keyDown(trigger(), { key: 'Enter' });
    happen();
    expect(menu() === null).toBe(closes);
  });
});

describe('dropdown menu placement', () => {
  afterEach(() => vi.unstubAllGlobals());

  /** Lays out the trigger at `rect` and every menu at 200 × 150 in a 1280 × 800 window. */
  function layOut(rect: { left: number; top: number; width: number; height: number }) {
    vi.stubGlobal('innerWidth', 1280);
    vi.stubGlobal('innerHeight', 800);
    vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockReturnValue(200);
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(150);
    vi.spyOn(trigger(), 'getBoundingClientRect').mockReturnValue(
      DOMRect.fromRect({ x: rect.left, y: rect.top, width: rect.width, height: rect.height }),
    );
  }

  it.each([
    ['below a trigger with room under it, right edges aligned', { left: 1100, top: 40, width: 32, height: 32 }, 'below', '80px', '932px', '656px'],
    ['above a trigger near the bottom', { left: 1100, top: 760, width: 80, height: 24 }, 'above', '602px', '980px', '752px'],
  ])('puts the menu %s', (_case, rect, side, top, left, maxHeight) => {
    render(<Menu />);
    layOut(rect);
    fireEvent.keyDown(trigger(), { key: 'Enter' });
    const content = menu()!;
    expect(content.dataset.side).toBe(side);
    expect([content.style.top, content.style.left, content.style.maxHeight]).toEqual([top, left, maxHeight]);
    expect(content.style.visibility).toBe('');
  });

  it('follows its trigger when the window changes size', () => {
    render(<Menu />);
    layOut({ left: 1100, top: 40, width: 32, height: 32 });
    fireEvent.keyDown(trigger(), { key: 'Enter' });
    vi.stubGlobal('innerWidth', 1000);
    act(() => {
      window.dispatchEvent(new Event('resize'));
    });
    // Now against the right edge: 1000 − 8 − 200.
    expect(menu()!.style.left).toBe('792px');
  });
});
