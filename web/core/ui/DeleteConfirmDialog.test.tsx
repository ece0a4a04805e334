import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { deferred } from '../../test/loopbackServer';
import { useStickyWhileClosing } from './useStickyWhileClosing';
import { DeleteConfirmDialog, typedConfirmationMatches, type DeleteConfirmDialogProps } from './DeleteConfirmDialog';

function Harness(props: Partial<DeleteConfirmDialogProps> & { initiallyOpen?: boolean }) {
  const [open, setOpen] = useState(props.initiallyOpen ?? true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        reopen
      </button>
      <DeleteConfirmDialog
        open={open}
        onOpenChange={setOpen}
        title="Delete this match?"
        description="This cannot be undone."
        onConfirm={() => undefined}
        {...props}
      />
    </>
  );
}

const confirmButton = (name = 'Delete') => screen.getByRole('button', { name }) as HTMLButtonElement;
const box = () => screen.getByRole('textbox') as HTMLInputElement;

describe('typed confirmation', () => {
  it.each([
    ['Aurora', 'Aurora', true],
    ['  Aurora ', 'Aurora', true],
    ['aurora', 'Aurora', false],
    ['Auror', 'Aurora', false],
    ['', '', false],
    ['x', '', false],
  ])('%j against %j unlocks: %s', (typed, expected, unlocked) => {
    expect(typedConfirmationMatches(typed, expected)).toBe(unlocked);
  });
});

describe('DeleteConfirmDialog', () => {
  it('has the default texts and runs the confirm action', () => {
    const onConfirm = vi.fn();
    render(<Harness onConfirm={onConfirm} />);
    expect(screen.getByRole('alertdialog', { name: 'Delete this match?' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Cancel' })).toBeTruthy();
    fireEvent.click(confirmButton());
    expect(onConfirm).toHaveBeenCalledOnce();
  });

  it('with type-to-confirm stays locked until the exact value is typed', () => {
    const onConfirm = vi.fn();
    render(<Harness onConfirm={onConfirm} confirmValue="Aurora Milano" />);
    const prompt = screen.getByText((_, element) => element?.tagName === 'LABEL' && element.textContent === 'To confirm, type "Aurora Milano" in the box below');
    expect(prompt).toBeTruthy();
    expect(box().getAttribute('autocomplete')).toBe('off');
    expect(box().getAttribute('autocorrect')).toBe('off');
    expect(box().getAttribute('autocapitalize')).toBe('off');
    expect(box().getAttribute('spellcheck')).toBe('false');
    expect(confirmButton().disabled).toBe(true);
    fireEvent.change(box(), { target: { value: 'aurora milano' } });
    expect(confirmButton().disabled).toBe(true);
    fireEvent.change(box(), { target: { value: ' Aurora Milano ' } });
    expect(confirmButton().disabled).toBe(false);
    fireEvent.click(confirmButton());
    expect(onConfirm).toHaveBeenCalledOnce();
  });

  it('with an empty value shows "…" and never unlocks', () => {
    render(<Harness confirmValue="" />);
    expect(screen.getByText((_, element) => element?.tagName === 'LABEL' && element.textContent === 'To confirm, type "…" in the box below')).toBeTruthy();
    fireEvent.change(box(), { target: { value: '' } });
    expect(confirmButton().disabled).toBe(true);
  });

  it('forgets the typed text when it closes', () => {
    render(<Harness confirmValue="Aurora" />);
    fireEvent.change(box(), { target: { value: 'Aurora' } });
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    fireEvent.click(screen.getByRole('button', { name: 'reopen' }));
    expect(box().value).toBe('');
    expect(confirmButton().disabled).toBe(true);
  });

  it('is busy while the confirmed request runs, then closes', async () => {
    const request = deferred<void>();
    render(<Harness onConfirm={() => request.promise} confirmText="Remove" variant="default" />);
    fireEvent.click(confirmButton('Remove'));
    expect(confirmButton('Remove').disabled).toBe(true);
    expect(confirmButton('Remove').getAttribute('aria-busy')).toBe('true');
    expect((screen.getByRole('button', { name: 'Cancel' }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => request.resolve());
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('keeps showing its texts while closing', () => {
    const { result, rerender } = renderHook(({ value, open }) => useStickyWhileClosing(value, open), {
      initialProps: { value: 'Delete Aurora?', open: true },
    });
    rerender({ value: '', open: false });
    expect(result.current).toBe('Delete Aurora?');
    rerender({ value: 'Delete Blu?', open: true });
    expect(result.current).toBe('Delete Blu?');
  });
});
