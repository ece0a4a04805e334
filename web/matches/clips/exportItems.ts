import { EXPORT_TEXTS, someInvalidPositions } from './exportTexts';

/** One clip of an export as the back end takes it. */
export interface ExportItem {
  action_id: string;
  video_time: number;
  padding: ExportPadding;
}

export interface ExportPadding {
  before_seconds: number;
  after_seconds: number;
}

export type ExportItemsResult = { ok: true; items: ExportItem[] } | { ok: false; message: string };

/** A padding that is not a finite number counts as none. */
export function paddingValue(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

export function exportPadding(before: unknown, after: unknown): ExportPadding {
  return { before_seconds: paddingValue(before), after_seconds: paddingValue(after) };
}

/**
 * The playlist as export items, or why it cannot be exported. A clip
 * without a usable video position would fail on the server after the job
 * started, so the whole playlist is refused before anything is sent.
 */
export function buildExportItems<A extends { id: string }>(
  actions: readonly A[],
  videoTimeOf: (action: A) => number,
  paddingBefore: unknown,
  paddingAfter: unknown,
): ExportItemsResult {
  let items: ExportItem[];
  try {
    const padding = exportPadding(paddingBefore, paddingAfter);
    items = actions.map((action) => ({ action_id: action.id, video_time: videoTimeOf(action), padding: { ...padding } }));
  } catch {
    return { ok: false, message: EXPORT_TEXTS.playlistUnprepared };
  }
  // An empty playlist has nothing to cut; the server would refuse it too.
  if (items.length === 0) return { ok: false, message: EXPORT_TEXTS.playlistUnprepared };
  const invalid = items.filter((item) => typeof item.video_time !== 'number' || !Number.isFinite(item.video_time)).length;
  if (invalid === items.length) return { ok: false, message: EXPORT_TEXTS.noValidPositions };
  if (invalid > 0) return { ok: false, message: someInvalidPositions(invalid, items.length) };
  return { ok: true, items };
}
