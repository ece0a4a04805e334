// The back end sends lists either bare or wrapped under a plural member
// ({ teams: [...] }, { memberships: [...] }); one rule reads both.

/** A JSON object: what the back end's records and envelopes are, as opposed to lists and plain values. */
export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The unwrapping rule as is: the payload comes back unchanged when no list is found. */
export function unwrap(payload: unknown, member?: string): unknown {
  if (!payload) return [];
  if (Array.isArray(payload)) return payload;
  if (member !== undefined && typeof payload === 'object') {
    const inner = (payload as Record<string, unknown>)[member];
    if (Array.isArray(inner)) return inner;
  }
  return payload;
}

/**
 * For callers that need a list: an answer that holds no list under the
 * expected member reads as empty instead of handing an object to `.map`.
 */
export function unwrapList<T = unknown>(payload: unknown, member?: string): T[] {
  const result = unwrap(payload, member);
  return Array.isArray(result) ? (result as T[]) : [];
}

/** The envelope's `data` member, or the body itself when there is none. */
export function payloadOf(body: unknown): unknown {
  if (typeof body === 'object' && body !== null && 'data' in body) {
    const data = (body as { data: unknown }).data;
    if (data !== undefined && data !== null) return data;
  }
  return body;
}
