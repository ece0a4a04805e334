import type { ScoutFile } from '../../../catalogue/types';
import { primaryConfirmationLines, SET_PRIMARY_CONFIRM_TITLE } from '../../../catalogue/teamMatchStatus';

/** An operation of the media menu that asks before it runs. */
export type Confirmation =
  | { kind: 'deleteAllScoutData' }
  | { kind: 'deleteLegacyVideo' }
  | { kind: 'deleteScoutFile'; scoutId: string; label: string }
  | { kind: 'setPrimary'; file: ScoutFile }
  | { kind: 'deleteVideo'; videoId: string };

export interface ConfirmationText {
  title: string;
  /** Paragraphs of the description; a question comes first when there is one. */
  lines: string[];
  confirm: string;
}

export function confirmationText(confirmation: Confirmation): ConfirmationText {
  switch (confirmation.kind) {
    case 'deleteAllScoutData':
      return {
        title: 'Delete Scout Data',
        lines: [
          'Are you sure you want to delete the scout data? This will permanently remove all play-by-play and analysis data for this match. This action cannot be undone.',
        ],
        confirm: 'Delete Scout Data',
      };
    case 'deleteLegacyVideo':
      return {
        title: 'Remove Match Video',
        lines: [
          'Are you sure you want to remove the video? This will break any existing synchronization points. The video file itself will be permanently deleted.',
        ],
        confirm: 'Remove Video',
      };
    case 'deleteScoutFile':
      return {
        title: 'Delete Scout File',
        lines: [
          `Delete the ${confirmation.label} scout file? This will permanently remove the file and its analysis data. This action cannot be undone.`,
        ],
        confirm: 'Delete Scout File',
      };
    case 'setPrimary':
      // The match is on screen beside the panel, so it is "this match" rather than its title.
      return {
        title: 'Set As Primary',
        lines: [SET_PRIMARY_CONFIRM_TITLE, ...primaryConfirmationLines(confirmation.file, 'this match')],
        confirm: 'Set As Primary',
      };
    case 'deleteVideo':
      return { title: 'Delete Video', lines: ['Delete this video file? This action cannot be undone.'], confirm: 'Delete Video' };
  }
}
