import { fireEvent, render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { ErrorBoundary } from './ErrorBoundary';
import { ErrorScreen } from './ErrorScreen';
import { lazyNamed } from '../routes/lazyScreen';

describe('error boundary', () => {
  it('shows the message and renders the screen again on "Try again"', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let broken = true;
    function Flaky() {
      if (broken) throw new Error('Cannot read the match');
      return <p>Match loaded</p>;
    }
    render(
      <ErrorBoundary>
        <Flaky />
      </ErrorBoundary>,
    );
    expect(screen.getByRole('heading', { name: 'Something went wrong' })).toBeTruthy();
    expect(screen.getByText('Cannot read the match').tagName).toBe('PRE');
    broken = false;
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByText('Match loaded')).toBeTruthy();
  });

  it('catches a lazily loaded screen that failed to arrive', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const Missing = lazyNamed<'Screen', object>(() => Promise.reject(new Error('Failed to fetch dynamically imported module')), 'Screen');
    render(
      <ErrorBoundary>
        <Suspense fallback={<span role="status" aria-label="Loading" />}>
          <Missing />
        </Suspense>
      </ErrorBoundary>,
    );
    expect(screen.getByRole('status', { name: 'Loading' })).toBeTruthy();
    expect(await screen.findByText('Failed to fetch dynamically imported module')).toBeTruthy();
  });

  it('clears the error when the address changes', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    function Page({ path }: { path: string }) {
      if (path === '/broken') throw new Error('boom');
      return <p>{path}</p>;
    }
    const { rerender } = render(
      <ErrorBoundary resetKey="/broken">
        <Page path="/broken" />
      </ErrorBoundary>,
    );
    expect(screen.getByText('boom')).toBeTruthy();
    rerender(
      <ErrorBoundary resetKey="/app/home">
        <Page path="/app/home" />
      </ErrorBoundary>,
    );
    expect(screen.getByText('/app/home')).toBeTruthy();
  });

  it('"Reload" reloads the page', () => {
    const onReload = vi.fn();
    render(<ErrorScreen error="text failure" onRetry={() => undefined} onReload={onReload} />);
    expect(screen.getByText('text failure')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Reload' }));
    expect(onReload).toHaveBeenCalledOnce();
  });
});
