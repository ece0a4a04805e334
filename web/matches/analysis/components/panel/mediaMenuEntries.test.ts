import { describe, expect, it } from 'vitest';
import type { Match } from '../../../catalogue/types';
import { mediaMenuEntries } from './mediaMenuEntries';

const SCOUT = { id: 's1', is_primary: true };
const VIDEO = { id: 'v1', video_url: 'https://videos.test/v1.mp4' };
type Media = Pick<Match, 'scouts' | 'videos' | 'video_url'>;
const match = (fields: Partial<Media>): Media => ({ scouts: [], videos: [], ...fields });

type Entries = ReturnType<typeof mediaMenuEntries>;

const NONE: Entries = {
  disabled: false,
  scoutFiles: false,
  videos: false,
  addVideo: null,
  deleteLegacyVideo: false,
  uploadScout: false,
  deleteScoutData: false,
  reAggregate: false,
};

describe('the entries of "More actions"', () => {
  it.each<[string, ReturnType<typeof match>, boolean, boolean, Partial<Entries>]>([
    ['nothing to show and no right: the menu is disabled', match({}), false, false, { disabled: true }],
    ['files but no right: the lists only', match({ scouts: [SCOUT], videos: [VIDEO] }), true, false, { scoutFiles: true, videos: true }],
    [
      'a manager of an empty match uploads',
      match({}),
      false,
      true,
      { addVideo: 'Upload Video', uploadScout: true },
    ],
    [
      'one video: "Add Video"',
      match({ scouts: [SCOUT], videos: [VIDEO] }),
      true,
      true,
      { scoutFiles: true, videos: true, addVideo: 'Add Video', uploadScout: true, deleteScoutData: true, reAggregate: true },
    ],
    [
      'with a second video "Add Video" is gone',
      match({ scouts: [SCOUT], videos: [VIDEO, { ...VIDEO, id: 'v2' }] }),
      true,
      true,
      { scoutFiles: true, videos: true, uploadScout: true, deleteScoutData: true, reAggregate: true },
    ],
    [
      'a legacy video without a list: delete it, and add beside it',
      match({ video_url: 'https://videos.test/old.mp4' }),
      false,
      true,
      { addVideo: 'Add Video', deleteLegacyVideo: true, uploadScout: true },
    ],
    [
      'two scout files: no deleting all scout data',
      match({ scouts: [SCOUT, { id: 's2', is_primary: false }] }),
      true,
      true,
      { scoutFiles: true, addVideo: 'Upload Video', uploadScout: true, reAggregate: true },
    ],
    [
      'a scout file without sets yet: neither delete all nor re-aggregate',
      match({ scouts: [SCOUT] }),
      false,
      true,
      { scoutFiles: true, addVideo: 'Upload Video', uploadScout: true },
    ],
  ])('%s', (_case, media, hasSets, canManageMedia, expected) => {
    expect(mediaMenuEntries(media, hasSets, { canManageMedia })).toEqual({ ...NONE, ...expected });
  });
});
