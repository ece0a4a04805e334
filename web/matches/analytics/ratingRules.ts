// How the Rating view reads the three player ratings: the point-creation
// counts and their total, and the performance score grouped by court role.

import type { PcaEntry, PpsEntry } from './api/editionAnalyticsApi';

export interface PcaChip {
  label: 'K' | 'SET' | '1T' | 'ACE' | 'BLK';
  count: number;
}

/** The counts behind a player's point creation, only those above zero. */
export function pcaChips(entry: PcaEntry): PcaChip[] {
  const chips: PcaChip[] = [
    { label: 'K', count: entry.kills },
    { label: 'SET', count: entry.set_assists },
    { label: '1T', count: entry.first_touch },
    { label: 'ACE', count: entry.aces },
    { label: 'BLK', count: entry.blocks },
  ];
  return chips.filter((chip) => chip.count > 0);
}

/** TOT = K + SET + 1T + ACE + BLK. */
export function pcaTotal(entry: PcaEntry): number {
  return entry.kills + entry.set_assists + entry.first_touch + entry.aces + entry.blocks;
}

const ROLE_ORDER = ['setter', 'libero', 'OH', 'MB', 'OPP', 'field'];

export interface PpsGroup {
  role: string;
  /** Best first, numbered from 1 within the group. */
  rows: { number: number; entry: PpsEntry }[];
}

function roleRank(role: string): number {
  const index = ROLE_ORDER.indexOf(role);
  return index < 0 ? ROLE_ORDER.length : index;
}

/**
 * Performance scores compare only within a role: one group per role, the
 * known roles first in court order, an empty role counted as field, any
 * other role after them alphabetically.
 */
export function ppsGroups(entries: readonly PpsEntry[]): PpsGroup[] {
  const byRole = new Map<string, PpsEntry[]>();
  for (const entry of entries) {
    const role = entry.role.trim() || 'field';
    byRole.set(role, [...(byRole.get(role) ?? []), entry]);
  }
  return [...byRole.keys()]
    .sort((a, b) => roleRank(a) - roleRank(b) || a.localeCompare(b))
    .map((role) => ({
      role,
      rows: [...byRole.get(role)!].sort((a, b) => b.pps - a.pps).map((entry, index) => ({ number: index + 1, entry })),
    }));
}
