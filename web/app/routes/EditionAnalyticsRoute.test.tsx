import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { serveAnalyticsEdition } from '../../test/analyticsEdition';
import { renderApp } from '../../test/appHarness';
import { server, serveWholeProgram } from '../../test/wholeProgramServer';

serveWholeProgram();
beforeEach(() => {
  serveAnalyticsEdition(server);
});

describe('the edition analytics page', () => {
  it('names the league and year, opens a picked player in a dialog and closes to home', async () => {
    const app = renderApp({ path: '/app/home/analytics/e1', apiOrigin: server.origin, signedIn: true, wide: true });
    expect(await screen.findByRole('heading', { name: 'Analytics' })).toBeTruthy();
    // The year is a piece of its own that does not wrap at its hyphen.
    const year = await screen.findByText('2023-2024');
    expect(year.closest('p')?.textContent).toBe('Lega Femminile · 2023-2024');
    expect(year.className).toBe('edition-analytics__year');
    expect(await screen.findByText('3 of 4 matches have verified scout data')).toBeTruthy();

    fireEvent.click(await screen.findByText('Giulia Rossi'));
    const dialog = await screen.findByRole('dialog', { name: 'Giulia Rossi' });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Close' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());

    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    await waitFor(() => expect(app.pathname()).toBe('/app/home'));
  });
});
