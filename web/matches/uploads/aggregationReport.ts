/** The waits before each look at whether the back end has aggregated a new scout file. */
export const AGGREGATION_WAITS_MS = [2000, 3000, 5000, 8000, 12000] as const;

export const STILL_PROCESSING_TEXT = 'Still processing analytics for this match. Reload in a minute to see the results.';
export const NOT_AGGREGATED_TEXT =
  'Analytics did not run for this file — its teams could not be matched to this fixture. An admin needs to resolve it.';

/**
 * Waits for the match to be aggregated, looking again after each wait. A
 * failed look ends the wait as not aggregated: the user is told to check
 * rather than kept waiting.
 */
export async function waitForAggregation(
  fetchAggregated: () => Promise<boolean>,
  sleep: (ms: number) => Promise<void>,
): Promise<boolean> {
  for (const wait of AGGREGATION_WAITS_MS) {
    await sleep(wait);
    try {
      if (await fetchAggregated()) return true;
    } catch {
      return false;
    }
  }
  return false;
}

/** The warning after the wait; none once aggregated. `fits` when the file's teams fit the fixture. */
export function aggregationWarning(aggregated: boolean, fits: boolean): string | null {
  if (aggregated) return null;
  return fits ? STILL_PROCESSING_TEXT : NOT_AGGREGATED_TEXT;
}
