import { matchTitle } from '../catalogue/labels';
import type { DecoratedMatch, MatchVideo, ScoutFile } from '../catalogue/types';

/** A question or form the explorer is showing about one match. */
export type ExplorerDialog =
  | { kind: 'delete-match'; match: DecoratedMatch }
  | { kind: 'delete-scout'; match: DecoratedMatch; file: ScoutFile }
  | { kind: 'delete-video'; match: DecoratedMatch; video: MatchVideo }
  /** `confirm` is set for a file whose teams do not match the fixture. */
  | { kind: 'set-primary'; match: DecoratedMatch; file: ScoutFile; confirm: boolean }
  | { kind: 'private-form'; match: DecoratedMatch | null };

export interface DeletionText {
  title: string;
  description: string;
}

/** The confirmation of a deletion, naming the match by its title. */
export function deletionText(dialog: Extract<ExplorerDialog, { kind: `delete-${string}` }>): DeletionText {
  const title = matchTitle(dialog.match);
  if (dialog.kind === 'delete-match') {
    return {
      title: 'Delete this match?',
      description: `This permanently deletes ${title} — its scout files and video included. This cannot be undone.`,
    };
  }
  const what = dialog.kind === 'delete-video' ? 'video' : 'scout file';
  return {
    title: `Delete this ${what}?`,
    description: `This permanently removes the ${what} from ${title}. This cannot be undone.`,
  };
}
