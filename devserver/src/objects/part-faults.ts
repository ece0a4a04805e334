/** What a part PUT does on purpose: nothing, fail with 500, or succeed without its ETag. */
export type PartFault = "none" | "server-error" | "missing-etag";

/**
 * Picks which part PUTs fail, for exercising clients' retries. The failures are spread evenly
 * instead of drawn at random: of every n PUTs, n × share (rounded) fail, the very first PUT
 * included, alternating between the two kinds. So a run is the same every time, and below a share
 * of one half no two PUTs in a row fail, which a client retrying a few times always gets through.
 * The share is read at every PUT, so it can change while the server runs.
 */
export function partFaults(share: () => number): { next(): PartFault } {
  // Owed failures; starting one short of a whole makes the first PUT fail.
  let owed: number | undefined;
  let failures = 0;
  return {
    next() {
      const rate = Math.min(Math.max(share(), 0), 1);
      if (rate === 0) return "none";
      owed = (owed ?? 1 - rate) + rate;
      // Sums of decimals land a hair below the whole they stand for.
      if (owed < 1 - 1e-9) return "none";
      owed -= 1;
      failures += 1;
      return failures % 2 === 1 ? "server-error" : "missing-etag";
    },
  };
}
