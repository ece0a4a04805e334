import type { Confirmation } from './confirmations';

/** What can take the place of the panel's content for a while. */
export type SubView =
  | { kind: 'filters' }
  /** `fileLabel` names the listed file being uploaded again. */
  | { kind: 'scoutUpload'; fileLabel?: string }
  | { kind: 'videoUpload' }
  | { kind: 'confirm'; confirmation: Confirmation }
  | { kind: 'player'; jersey: number; teamId: string };

export type OpenSubView = (view: SubView) => void;
