import { useQuery } from '@tanstack/react-query';
import { useCallback, useMemo } from 'react';
import { useAuth } from '../../../core/auth/useAuth';
import { myMembershipsQuery } from '../../../core/permissions/queries';
import { useApiClient } from '../../../core/api/apiClientContext';
import {
  canDeleteMatchFile,
  canMakeVideosOffline,
  canManageMatchMedia,
  canSeePrivateEnvironment,
  canSetPrimaryScout,
} from '../rights';
import type { Match, MatchVideo, ScoutFile } from '../types';

export interface MatchRights {
  canManageMedia: boolean;
  canSetPrimary: boolean;
  canDeleteFile(file: Pick<ScoutFile | MatchVideo, 'uploaded_by_user_id'>): boolean;
  canMakeVideosOffline: boolean;
  canSeePrivateEnvironment: boolean;
}

/** The signed-in user's rights on a match; membership-based rights stay false while memberships load. */
export function useMatchRights(match: Match | null | undefined): MatchRights {
  const { user } = useAuth();
  const client = useApiClient();
  const { data: memberships } = useQuery({ ...myMembershipsQuery(client), enabled: Boolean(user) });

  const canDeleteFile = useCallback(
    (file: Pick<ScoutFile | MatchVideo, 'uploaded_by_user_id'>) => Boolean(match) && canDeleteMatchFile(user, match!, file),
    [user, match],
  );

  return useMemo(
    () => ({
      canManageMedia: Boolean(match) && canManageMatchMedia(user, memberships, match!),
      canSetPrimary: Boolean(match) && canSetPrimaryScout(user, match!),
      canDeleteFile,
      canMakeVideosOffline: canMakeVideosOffline(user),
      canSeePrivateEnvironment: canSeePrivateEnvironment(user),
    }),
    [user, memberships, match, canDeleteFile],
  );
}
