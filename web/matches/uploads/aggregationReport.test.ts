import { describe, expect, it } from 'vitest';
import { aggregationWarning, NOT_AGGREGATED_TEXT, STILL_PROCESSING_TEXT, waitForAggregation } from './aggregationReport';

function recorder(answers: (boolean | Error)[]) {
  const events: string[] = [];
  return {
    events,
    sleep: (ms: number) => {
      events.push(`wait ${ms}`);
      return Promise.resolve();
    },
    fetch: () => {
      const answer = answers.shift() ?? false;
      events.push('fetch');
      return answer instanceof Error ? Promise.reject(answer) : Promise.resolve(answer);
    },
  };
}

describe('waiting for aggregation', () => {
  it('looks after waits of 2, 3, 5, 8 and 12 seconds, then gives up', async () => {
    const { events, sleep, fetch } = recorder([]);
    await expect(waitForAggregation(fetch, sleep)).resolves.toBe(false);
    expect(events).toEqual(['wait 2000', 'fetch', 'wait 3000', 'fetch', 'wait 5000', 'fetch', 'wait 8000', 'fetch', 'wait 12000', 'fetch']);
  });

  it('stops as soon as the match is aggregated', async () => {
    const { events, sleep, fetch } = recorder([false, true]);
    await expect(waitForAggregation(fetch, sleep)).resolves.toBe(true);
    expect(events).toEqual(['wait 2000', 'fetch', 'wait 3000', 'fetch']);
  });

  it('stops as not aggregated when a look fails', async () => {
    const { events, sleep, fetch } = recorder([new Error('offline')]);
    await expect(waitForAggregation(fetch, sleep)).resolves.toBe(false);
    expect(events).toEqual(['wait 2000', 'fetch']);
  });

  it.each([
    [true, true, null],
    [true, false, null],
    [false, true, STILL_PROCESSING_TEXT],
    [false, false, NOT_AGGREGATED_TEXT],
  ])('aggregated %s with fitting teams %s warns %s', (aggregated, fits, warning) => {
    expect(aggregationWarning(aggregated, fits)).toBe(warning);
  });
});
