import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ProgressCard } from './ProgressCard';

describe('ProgressCard', () => {
  it('shows the running text and percentage, and asks before cancelling', () => {
    const onCancel = vi.fn();
    render(<ProgressCard title="Upload" status="in-progress" progress={41.6} inProgressText="Uploading" onCancel={onCancel} />);
    expect(screen.getByText('Uploading...')).toBeTruthy();
    expect(screen.getByText('42%')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.getByText('Cancel Upload?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'No, Continue' }));
    expect(onCancel).not.toHaveBeenCalled();
    expect(screen.getByText('42%')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    fireEvent.click(screen.getByRole('button', { name: 'Yes, Cancel' }));
    expect(onCancel).toHaveBeenCalledOnce();
  });

  it('asks its own question when given one', () => {
    render(<ProgressCard title="Export" status="in-progress" progress={10} cancelQuestion="Stop the export?" />);
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.getByText('Stop the export?')).toBeTruthy();
  });

  it.each([
    ['success', undefined, undefined, 'Done'],
    ['success', 'Saved to Downloads', undefined, 'Saved to Downloads'],
    ['error', undefined, 'Disk full', 'Disk full'],
    ['error', undefined, null, 'Failed'],
  ] as const)('when %s shows %s / %s as %s and dismisses without asking', (status, successText, errorMessage, text) => {
    const onDismiss = vi.fn();
    render(<ProgressCard title="Upload" status={status} progress={100} successText={successText} errorMessage={errorMessage} onDismiss={onDismiss} />);
    expect(screen.getByText(text)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Dismiss' }));
    expect(onDismiss).toHaveBeenCalledOnce();
  });
});
