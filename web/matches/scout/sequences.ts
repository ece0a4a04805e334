import { unwrapList } from '../../core/api/unwrap';
import type { SequenceEntry } from './types';

/** Action rows look their running statistics up by action id. */
export function sequenceMap(entries: readonly SequenceEntry[]): Map<string, SequenceEntry> {
  return new Map(entries.map((entry) => [String(entry.action_id), entry]));
}

/** The answer's list, bare or wrapped; entries without an action id cannot be looked up and are left out. */
export function sequenceEntries(payload: unknown): SequenceEntry[] {
  return unwrapList<SequenceEntry>(payload, 'entries').filter(
    (entry) => typeof entry === 'object' && entry !== null && entry.action_id !== undefined && entry.action_id !== null,
  );
}
