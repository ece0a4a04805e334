import { QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { sendJson, startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { createApiClient } from '../../api/client';
import { extractErrorMessage } from '../../api/errors';
import { createQueryClient } from '../../api/queryClient';
import { toast } from '../../toast/toast';
import { AuthManager } from '../authManager';
import { AuthProvider } from '../AuthProvider';
import type { RegistrationHandOver } from '../types';
import { CompleteRegistrationScreen } from './CompleteRegistrationScreen';
import { APP_VERSION } from '../../settings/settings';

let server: LoopbackServer;

beforeAll(async () => {
  server = await startLoopbackServer();
});
afterAll(() => server.close());
beforeEach(() => server.reset());

const handOver: RegistrationHandOver = {
  email: 'nia@club.test',
  first_name: 'Nia',
  last_name: 'Ode',
  identity_token: 'it',
  provider: 'google',
};

function renderRegistration(state: unknown) {
  const client = createApiClient({ baseURL: `${server.origin}/api/v1` });
  const manager = new AuthManager({ client, inHost: () => false });
  const router = createMemoryRouter(
    [
      { path: '/auth/complete-registration', element: <CompleteRegistrationScreen /> },
      { path: '*', element: <p>elsewhere</p> },
    ],
    { initialEntries: [{ pathname: '/auth/complete-registration', state }] },
  );
  render(
    <QueryClientProvider client={createQueryClient()}>
      <AuthProvider client={client} manager={manager}>
        <RouterProvider router={router} />
      </AuthProvider>
    </QueryClientProvider>,
  );
  return router;
}

function spyToasts() {
  const success = vi.spyOn(toast, 'success');
  const error = vi.spyOn(toast, 'error');
  return {
    successes: () => success.mock.calls.map(([text]) => text),
    errors: () => error.mock.calls.map(([failure, fallback]) => extractErrorMessage(failure, fallback)),
  };
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const submit = () => fireEvent.click(screen.getByRole('button', { name: 'Continue' }));

function serveRegistration(status = 201, body: object = { data: { access_token: 'at', refresh_token: 'rt' } }) {
  server.on('POST', '/api/v1/register/social', (_req, res) => sendJson(res, status, body));
}

function serveProfile(person: object | null) {
  server.on('GET', '/api/v1/profile', (req, res) =>
    person && req.headers.authorization === 'Bearer at' ? sendJson(res, 200, { data: person }) : sendJson(res, 401, {}),
  );
}

describe('registration screen', () => {
  it.each([
    ['no navigation state', undefined],
    ['a state without an identity', { email: 'nia@club.test' }],
    ['a state of another screen', { error: 'login_canceled' }],
  ])('opened with %s returns to the sign-in screen', async (_case, state) => {
    const router = renderRegistration(state);
    await waitFor(() => expect(router.state.location.pathname).toBe('/auth/login'));
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('shows whom it registers, with the names the provider shared', () => {
    renderRegistration(handOver);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Complete your profile');
    expect(screen.getByText(/One last step for/).textContent).toBe('One last step for nia@club.test');
    expect(field('First Name').value).toBe('Nia');
    expect(field('Last Name').value).toBe('Ode');
    expect(screen.getByText('(optional)')).toBeTruthy();
    expect(screen.getAllByRole('radio').map((option) => option.textContent)).toEqual(['Male', 'Female']);
  });

  it.each<[string, { first?: string; last?: string }, string[]]>([
    ['an empty first name', { first: '' }, ['First name is required']],
    ['a first name of spaces', { first: '   ' }, ['First name is required']],
    ['a last name of spaces', { last: ' \t ' }, ['Last name is required']],
    ['both names empty', { first: '', last: '  ' }, ['First name is required', 'Last name is required']],
  ])('with %s says what is missing and sends nothing', async (_case, values, messages) => {
    serveRegistration();
    renderRegistration(handOver);
    if (values.first !== undefined) type('First Name', values.first);
    if (values.last !== undefined) type('Last Name', values.last);
    submit();
    await waitFor(() => expect(screen.getAllByRole('alert').map((alert) => alert.textContent)).toEqual(messages));
    expect(server.requests).toEqual([]);
  });

  it('registers with trimmed names and the chosen gender, then welcomes the new user', async () => {
    serveRegistration();
    serveProfile({ id: 'u9', email: 'nia@club.test', first_name: 'Nia' });
    const toasts = spyToasts();
    const router = renderRegistration({ ...handOver, first_name: '', last_name: '' });
    type('First Name', '  Nia ');
    type('Last Name', 'Ode');
    fireEvent.click(screen.getByRole('radio', { name: 'Female' }));
    expect(screen.getByRole('radio', { name: 'Female' }).getAttribute('aria-checked')).toBe('true');
    submit();

    await waitFor(() => expect(router.state.location.pathname).toBe('/app/home'));
    const registration = server.requests.find((r) => r.pathname === '/api/v1/register/social')!;
    expect(JSON.parse(registration.body)).toEqual({
      email: 'nia@club.test',
      first_name: 'Nia',
      last_name: 'Ode',
      gender: 'female',
      identity_token: 'it',
      provider: 'google',
      app_version: APP_VERSION,
    });
    expect(toasts.successes()).toEqual(['Welcome, Nia!']);
    expect(window.localStorage.getItem('refresh_token')).toBe('rt');
  });

  it('sends no gender when the choice was taken back', async () => {
    serveRegistration();
    serveProfile({ id: 'u9', email: 'nia@club.test', first_name: 'Nia' });
    const router = renderRegistration(handOver);
    fireEvent.click(screen.getByRole('radio', { name: 'Male' }));
    fireEvent.click(screen.getByRole('radio', { name: 'Male' }));
    submit();
    await waitFor(() => expect(router.state.location.pathname).toBe('/app/home'));
    expect(JSON.parse(server.requests[0]!.body)).not.toHaveProperty('gender');
  });

  it('returns to the sign-in screen when the new profile cannot be loaded', async () => {
    serveRegistration();
    serveProfile(null);
    const toasts = spyToasts();
    const router = renderRegistration(handOver);
    submit();
    await waitFor(() => expect(router.state.location.pathname).toBe('/auth/login'));
    expect(toasts.errors()).toEqual(['Access granted, but profile could not be loaded.']);
  });

  it.each([
    ['a message', 409, { message: 'an account already exists for this address' }, 'An account already exists for this address'],
    ['no message', 500, {}, 'Could not complete registration'],
  ])('on failure with %s says so and keeps the form filled', async (_case, status, body, text) => {
    serveRegistration(status, body);
    const toasts = spyToasts();
    const router = renderRegistration(handOver);
    type('Last Name', 'Odé');
    submit();
    await waitFor(() => expect(toasts.errors()).toEqual([text]));
    expect(router.state.location.pathname).toBe('/auth/complete-registration');
    expect(field('First Name').value).toBe('Nia');
    expect(field('Last Name').value).toBe('Odé');
    await waitFor(() => expect((screen.getByRole('button', { name: 'Continue' }) as HTMLButtonElement).disabled).toBe(false));
  });
});
