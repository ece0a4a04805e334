/** How many recently shown tabs stay mounted, hidden, so switching back to them paints at once. */
export const KEPT_TABS = 3;

/**
 * The tabs to keep mounted, most recent first: the active one, then those
 * shown before it that are still open. Video tabs are kept like the others;
 * each gets its own analysis state back when it comes forward.
 */
export function keptTabKeys(previous: readonly string[], activeKey: string | null, openKeys: ReadonlySet<string>): string[] {
  const ordered = activeKey === null ? previous : [activeKey, ...previous.filter((key) => key !== activeKey)];
  return ordered.filter((key) => openKeys.has(key)).slice(0, KEPT_TABS);
}
