// The set and match-range filters the analytics views share, and the request
// parameters they turn into.

/** 0 stands for the whole match. */
export type SetNumber = 0 | 1 | 2 | 3 | 4 | 5;

export const SET_FILTER_OPTIONS: readonly { value: SetNumber; label: string }[] = [
  { value: 0, label: 'Full Match' },
  { value: 1, label: 'Set 1' },
  { value: 2, label: 'Set 2' },
  { value: 3, label: 'Set 3' },
  { value: 4, label: 'Set 4' },
  { value: 5, label: 'Set 5' },
];

/** The team's most recent matches only; null for all of them. */
export type LastNMatches = 5 | 10 | null;

export const MATCHES_FILTER_OPTIONS: readonly { value: LastNMatches; label: string }[] = [
  { value: null, label: 'All matches' },
  { value: 5, label: 'Last 5' },
  { value: 10, label: 'Last 10' },
];
