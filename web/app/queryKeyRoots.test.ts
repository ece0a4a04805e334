import { describe, expect, it } from 'vitest';
import { adminKeys } from '../admin/console/api/adminKeys';
import { permissionKeys } from '../core/permissions/queries';
import { searchKeys } from '../core/shell/search/searchApi';
import { analyticsKeys } from '../matches/analytics/api/analyticsKeys';
import { matchKeys } from '../matches/catalogue/api/matchQueries';
import { scoutKeys } from '../matches/scout/api/scoutQueries';
import { competitionKeys } from '../teams/competitions/api/competitionQueries';
import { teamKeys } from '../teams/memberships/api/membershipKeys';

// Every key factory of the program: invalidating one factory's prefix must
// never reach into another's entries.
const factories: Record<string, Record<string, (...args: never[]) => readonly unknown[]>> = {
  adminKeys,
  analyticsKeys,
  competitionKeys,
  matchKeys,
  permissionKeys,
  scoutKeys,
  searchKeys,
  teamKeys,
};

// Arguments fill every parameter with a plain value; the root never depends on them.
const ARGUMENTS = ['x1', 'x2', 'x3', 'x4'] as never[];

function rootsOf(factory: Record<string, (...args: never[]) => readonly unknown[]>): Set<unknown> {
  return new Set(Object.values(factory).map((key) => key(...ARGUMENTS)[0]));
}

describe('query key factories', () => {
  it.each(Object.entries(factories))('%s keeps all its keys under one root', (_name, factory) => {
    expect(rootsOf(factory).size).toBe(1);
  });

  it('have a root each, shared by no other', () => {
    const roots = Object.values(factories).map((factory) => [...rootsOf(factory)][0]);
    expect(new Set(roots).size).toBe(roots.length);
  });
});
