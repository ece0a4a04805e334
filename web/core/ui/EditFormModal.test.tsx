import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { setWindowWide } from '../../test/appHarness';
import { EditFormModal } from './EditFormModal';

describe('EditFormModal', () => {
  it.each([
    [true, 'dialog'],
    [false, 'sheet'],
  ])('on a wide window (%s) is a %s', (wide, presentation) => {
    setWindowWide(wide);
    render(
      <EditFormModal open onOpenChange={() => undefined} title="Edit team" description="Name and logo">
        <input aria-label="Name" />
      </EditFormModal>,
    );
    const dialog = screen.getByRole('dialog', { name: 'Edit team' });
    expect(dialog.getAttribute('data-presentation')).toBe(presentation);
    expect(screen.getByText('Name and logo')).toBeTruthy();
    expect(screen.getByRole('textbox', { name: 'Name' })).toBeTruthy();
  });

  it('shows a spinner instead of the content while loading', () => {
    setWindowWide(true);
    render(
      <EditFormModal open onOpenChange={() => undefined} title="Edit team" loading>
        <input aria-label="Name" />
      </EditFormModal>,
    );
    expect(screen.getByRole('status', { name: 'Loading' })).toBeTruthy();
    expect(screen.queryByRole('textbox', { name: 'Name' })).toBeNull();
  });
});
