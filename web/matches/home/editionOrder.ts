import type { Edition } from '../../teams/competitions/types';

type Dated = Pick<Edition, 'edition_year'>;

/** The first run of four digits in the year label: "2024/25" → 2024; none → null. */
export function editionYearNumber(editionYear: string | null | undefined): number | null {
  const match = /\d{4}/.exec(editionYear ?? '');
  return match ? Number(match[0]) : null;
}

/** Editions with a year number first, highest first; ties fall back to the labels, descending. */
export function compareEditions(a: Dated, b: Dated): number {
  const yearA = editionYearNumber(a.edition_year);
  const yearB = editionYearNumber(b.edition_year);
  if (yearA !== null && yearB === null) return -1;
  if (yearA === null && yearB !== null) return 1;
  if (yearA !== null && yearB !== null && yearA !== yearB) return yearB - yearA;
  const labelA = a.edition_year ?? '';
  const labelB = b.edition_year ?? '';
  if (labelA === labelB) return 0;
  return labelA < labelB ? 1 : -1;
}

export function sortEditions<T extends Dated>(editions: readonly T[]): T[] {
  return [...editions].sort(compareEditions);
}

/** An edition counts as open to the user unless the back end says otherwise. */
export function isAccessible(edition: Pick<Edition, 'accessible'>): boolean {
  return edition.accessible !== false;
}

/** The newest edition the user may see, else the newest of all; none without editions. */
export function defaultEdition<T extends Dated & Pick<Edition, 'accessible'>>(editions: readonly T[]): T | undefined {
  const sorted = sortEditions(editions);
  return sorted.find(isAccessible) ?? sorted[0];
}
