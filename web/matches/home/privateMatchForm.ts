import { z } from 'zod';
import { formatDate, parseDate } from '../catalogue/labels';
import type { Match } from '../catalogue/types';

const DAY = /^\d{4}-\d{2}-\d{2}$/;

export const privateMatchSchema = z.object({
  opponent_name: z.string().trim(),
  location: z.string().trim(),
  // A day only: the match's time is never asked for.
  date: z
    .string()
    .trim()
    .refine((value) => value === '' || (DAY.test(value) && parseDate(`${value}T00:00:00Z`) !== null), 'Pick a valid date'),
});

export type PrivateMatchFormValues = z.output<typeof privateMatchSchema>;

/** The form's starting values: empty for a new match, the match's own for an edit. */
export function privateMatchFormValues(match: Pick<Match, 'opponent_name' | 'location' | 'date'> | null): PrivateMatchFormValues {
  return {
    opponent_name: match?.opponent_name ?? '',
    location: match?.location ?? '',
    date: match?.date && parseDate(match.date) ? formatDate(match.date, 'YYYY-MM-DD') : '',
  };
}
