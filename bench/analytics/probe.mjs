// The part of the analytics bench that runs inside the page, installed through
// toString() as window.__analyticsProbe after the shared page timing
// (bench/support/pageTiming.mjs); the same text in the program's web view and
// in Chromium.

export function installAnalyticsProbe() {
  if (window.__analyticsProbe) return true;
  const { painted, press, until } = window.__pageTiming;
  const GIVE_UP_MS = 20_000;

  const board = () => document.querySelector('section[aria-label="Leaderboard"]');
  const rowList = () => board()?.querySelectorAll('tbody tr.an-board__row') ?? [];
  const rows = () => rowList().length;
  const loading = () => Boolean(board()?.querySelector('[data-testid="leaderboard-skeleton"]'));
  const pill = (group, label) =>
    [...(board()?.querySelectorAll(`[role="radiogroup"][aria-label="${group}"] [role="radio"]`) ?? [])].find(
      (item) => item.textContent.trim() === label,
    ) ?? null;
  const chosen = (group, label) => pill(group, label)?.getAttribute('aria-checked') === 'true';
  // The rows drawn reach the bottom of the window, or are the whole list.
  const windowFilled = (expected) => {
    const list = rowList();
    if (list.length === expected) return true;
    return list.length > 0 && list.length < expected && list[list.length - 1].getBoundingClientRect().bottom >= window.innerHeight;
  };

  /**
   * Milliseconds from pressing a pill to the first paint of the window filled
   * with the new list's rows (`firstScreen`), and to the first paint of all
   * `expected` rows (`everyRow`): the board draws the rows below the fold once
   * the first screen is up.
   */
  async function pressUntilRows(group, label, expected) {
    const target = pill(group, label);
    if (!target) throw new Error(`no ${group} pill ${label}`);
    await painted();
    const start = performance.now();
    press(target);
    const ready = () => chosen(group, label) && !loading();
    await until(() => ready() && windowFilled(expected), `the window filled after ${label}`, { giveUpMs: GIVE_UP_MS });
    const firstScreen = (await painted()) - start;
    await until(() => ready() && rows() === expected, `${expected} rows after ${label}`, { giveUpMs: GIVE_UP_MS });
    const everyRow = (await painted()) - start;
    return { firstScreen, everyRow };
  }

  window.__analyticsProbe = {
    /** The first page of the default leaderboard is on screen. */
    ready: () => rows() > 0 && !loading(),

    /**
     * The screen asks for 50 players a page; its leaderboard requests are
     * widened to `limit` players (the most the API gives on one page), so one
     * table holds every player of the season.
     */
    widenPages(limit) {
      const open = XMLHttpRequest.prototype.open;
      XMLHttpRequest.prototype.open = function widened(method, url, ...rest) {
        const text = String(url);
        const address = text.includes('/leaderboard?') ? text.replace(/([?&]limit=)\d+/, `$1${limit}`) : text;
        return open.call(this, method, address, ...rest);
      };
      return true;
    },

    /** "All" pressed: every player of the season, to the first paints of the first screen and of every row. */
    showAll: (expected) => pressUntilRows('Players', 'All', expected),

    /** A skill pill pressed: that skill's whole list, to the first paints of the first screen and of every row. */
    showSkill: (label, expected) => pressUntilRows('Skill', label, expected),
  };
  return true;
}
