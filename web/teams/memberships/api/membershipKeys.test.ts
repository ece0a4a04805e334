import { describe, expect, it } from 'vitest';
import { createQueryClient } from '../../../core/api/queryClient';
import { permissionKeys } from '../../../core/permissions/queries';
import { competitionKeys } from '../../competitions/api/competitionQueries';
import { invalidateMembershipQueries, teamKeys } from './membershipKeys';

describe('after a membership change', () => {
  it('every derived right is stale, other data is not', async () => {
    const queryClient = createQueryClient();
    const keys = [
      permissionKeys.teamPermissions('t1', 'e1'),
      permissionKeys.myMemberships(),
      teamKeys.memberships('e1'),
      teamKeys.userMemberships('u1'),
      teamKeys.list(),
      competitionKeys.leagues(),
    ];
    for (const key of keys) queryClient.setQueryData(key, {});
    await invalidateMembershipQueries(queryClient);
    expect(keys.map((key) => queryClient.getQueryState(key)?.isInvalidated)).toEqual([true, true, true, true, true, false]);
  });
});
