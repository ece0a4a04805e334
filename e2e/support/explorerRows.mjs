// A match's row in the desktop workspace's explorer tree, as a drop target:
// the tree draws only the rows in view, so it is scrolled until the row is
// drawn, and the row is brought to the middle of the tree.

import { waitUntil } from './windowSteps.mjs';

// In the page: the row's centre once it is drawn in view; otherwise one
// scroll step further down the tree, and null.
const SEEK_ROW = (matchId) => `(() => {
  const row = document.querySelector('[data-drop-match-id="' + ${JSON.stringify(matchId)} + '"]');
  const tree = document.querySelector('[role="tree"][aria-label="Leagues"]');
  if (row) {
    const box = row.getBoundingClientRect();
    const view = tree.getBoundingClientRect();
    if (box.top >= view.top && box.bottom <= view.bottom) {
      return JSON.stringify({ x: box.left + Math.min(box.width / 2, 120), y: box.top + box.height / 2 });
    }
    row.scrollIntoView({ block: 'center' });
    return null;
  }
  let scroller = tree;
  while (scroller && scroller.scrollHeight <= scroller.clientHeight) scroller = scroller.parentElement;
  if (scroller) scroller.scrollTop += scroller.clientHeight / 2;
  return null;
})()`;

/** The page point at the middle of the match's row (its left part, where its title is), scrolled into view. */
export async function matchRowCentre(session, matchId) {
  return JSON.parse(await waitUntil(session, SEEK_ROW(matchId), `the explorer row of match ${matchId}`, 60_000));
}
