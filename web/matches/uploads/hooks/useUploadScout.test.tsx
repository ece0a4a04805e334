import { act, screen } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApiClient, type ApiClient } from '../../../core/api/client';
import { startLoopbackServer, type LoopbackServer } from '../../../test/loopbackServer';
import { matchKeys } from '../../catalogue/api/matchQueries';
import { NOT_AGGREGATED_TEXT, STILL_PROCESSING_TEXT } from '../aggregationReport';
import type { ScoutValidation } from '../api/scoutUploadApi';
import { dismissToasts, isStale, MATCH, renderUploadHook, toastTexts } from '../testing/uploadHarness';
import { serveScoutUpload, type ScoutStandIn } from '../testing/uploadStandIn';
import { useUploadScout } from './useUploadScout';

let server: LoopbackServer;
let client: ApiClient;
let globalErrors: unknown[];
let waits: number[];

beforeAll(async () => {
  server = await startLoopbackServer();
  client = createApiClient({ baseURL: `${server.origin}/api/v1` });
  client.registerGlobalErrorHook((error) => globalErrors.push(error));
});
afterAll(() => server.close());
beforeEach(() => {
  server.reset();
  globalErrors = [];
  waits = [];
});
afterEach(dismissToasts);

const verdict = (status: string, matched = status === 'ok' || status === 'swapped'): ScoutValidation => ({
  matched,
  status,
  scout_home: 'Modena',
  scout_away: 'Perugia',
  target_home: 'Perugia',
  target_away: 'Modena',
});

function setUp(validation: ScoutValidation | null): { standIn: ScoutStandIn } & ReturnType<typeof renderUploadHook<ReturnType<typeof useUploadScout>>> {
  const standIn = serveScoutUpload(server, 'm1', validation);
  const sleep = (ms: number) => {
    waits.push(ms);
    return Promise.resolve();
  };
  return { standIn, ...renderUploadHook(() => useUploadScout({ sleep }), client) };
}

const file = () => new File(['[3DATAVOLLEYSCOUT]\r\n'], 'final.dvw');

describe('a scout upload', () => {
  it('posts the file, refreshes the match, announces swapped teams as success and stays quiet once aggregated', async () => {
    const { standIn, current, queryClient } = setUp(verdict('swapped'));
    standIn.aggregatedFrom = 2;
    let validation: ScoutValidation | null = null;
    await act(async () => {
      validation = await current()(MATCH, file(), { matchLabel: 'Perugia vs Modena' });
    });
    expect(validation).toEqual(verdict('swapped'));
    expect(standIn.uploads[0]).toContain('name="scout_file"; filename="final.dvw"');
    expect(standIn.uploads[0]).toContain('[3DATAVOLLEYSCOUT]');
    expect(await screen.findByText('Scout attached to Perugia vs Modena')).toBeTruthy();
    expect(isStale(queryClient, matchKeys.detail('m1'))).toBe(true);

    await vi.waitFor(() => expect(standIn.detailFetches).toBe(2));
    expect(waits).toEqual([2000, 3000]);
    await vi.waitFor(() => expect(isStale(queryClient, matchKeys.edition('e1'))).toBe(true));
    expect(toastTexts()).toEqual(['Scout attached to Perugia vs Modena']);
  });

  it.each([
    [
      'fitting teams',
      verdict('ok'),
      ['Scout file uploaded', STILL_PROCESSING_TEXT],
    ],
    [
      'mismatching teams',
      verdict('mismatch'),
      [
        "Uploaded, but check this file: This file's teams are not the two teams scheduled for this match. The file says Modena vs Perugia.",
        NOT_AGGREGATED_TEXT,
      ],
    ],
  ])('with %s that never get aggregated warns after the last wait', async (_case, validation, texts) => {
    const { standIn, current } = setUp(validation);
    await act(() => current()(MATCH, file()));
    await vi.waitFor(() => expect(toastTexts()).toHaveLength(2));
    expect(toastTexts().sort()).toEqual([...texts].sort());
    expect(waits).toEqual([2000, 3000, 5000, 8000, 12000]);
    expect(standIn.detailFetches).toBe(5);
  });

  it('leaves a mismatch to a caller that checks inline', async () => {
    const { standIn, current } = setUp(verdict('mismatch', false));
    standIn.aggregatedFrom = 1;
    let validation: ScoutValidation | null = null;
    await act(async () => {
      validation = await current()(MATCH, file(), { inlineValidation: true });
    });
    expect(validation).toMatchObject({ matched: false, status: 'mismatch' });
    await vi.waitFor(() => expect(standIn.detailFetches).toBe(1));
    expect(toastTexts()).toEqual([]);
  });

  it.each([
    [{ message: 'Line 12: bad code' }, undefined, 'Line 12: bad code'],
    [{}, undefined, 'Failed to upload scout file'],
    [{}, 'Failed to import scout file', 'Failed to import scout file'],
  ])('reports a refusal %j once', async (body, failureText, text) => {
    const { standIn, current, queryClient } = setUp(null);
    standIn.answer = { status: 422, body };
    let validation: ScoutValidation | null = verdict('ok');
    await act(async () => {
      validation = await current()(MATCH, file(), failureText ? { failureText } : {});
    });
    expect(validation).toBeNull();
    expect(await screen.findByText(text)).toBeTruthy();
    await vi.waitFor(() => expect(toastTexts()).toEqual([text]));
    expect(globalErrors).toEqual([]);
    expect(standIn.detailFetches).toBe(0);
    expect(isStale(queryClient, matchKeys.detail('m1'))).toBe(false);
  });
});
