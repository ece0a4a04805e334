import type { DecoratedMatch } from '../../../catalogue/types';

/** The scout file in use: a choice counts only while it names one of the match's other files. */
export function usedScoutId(match: DecoratedMatch, activeScoutId: string | null): string | null {
  return match.scouts?.some((file) => file.id === activeScoutId && !file.is_primary) ? activeScoutId : null;
}
