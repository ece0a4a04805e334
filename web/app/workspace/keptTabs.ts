/** How many recently shown tabs stay mounted, hidden, so switching back to them paints at once. */
export const KEPT_TABS = 3;

/**
 * The tabs to keep mounted, most recent first: the active one, then those
 * shown before it that are still open. Only one video tab is kept, since all
 * players share the one analysis state.
 */
export function keptTabKeys(previous: readonly string[], activeKey: string | null, openKeys: ReadonlySet<string>): string[] {
  const ordered = activeKey === null ? previous : [activeKey, ...previous.filter((key) => key !== activeKey)];
  const kept: string[] = [];
  let video = false;
  for (const key of ordered) {
    if (kept.length === KEPT_TABS) break;
    if (!openKeys.has(key)) continue;
    const isVideo = key.startsWith('video:');
    if (isVideo && video) continue;
    video ||= isVideo;
    kept.push(key);
  }
  return kept;
}
