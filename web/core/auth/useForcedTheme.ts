import { useLayoutEffect } from 'react';

const THEME_ATTRIBUTE = 'data-theme';

/**
 * Shows the page in `theme` while the calling screen is mounted and gives the
 * root back its own theme afterwards. A theme applied meanwhile (the system
 * switching between light and dark) is what comes back, not the one that was
 * there on entry. A layout effect, so the first paint is already in `theme`.
 */
export function useForcedTheme(theme: string, root: HTMLElement = document.documentElement): void {
  useLayoutEffect(() => {
    let restoreTo = root.getAttribute(THEME_ATTRIBUTE);
    const observer = new MutationObserver(() => {
      restoreTo = root.getAttribute(THEME_ATTRIBUTE);
      force();
    });
    const force = () => {
      if (root.getAttribute(THEME_ATTRIBUTE) !== theme) root.setAttribute(THEME_ATTRIBUTE, theme);
      // Our own write is not somebody else's choice of theme.
      observer.takeRecords();
    };
    observer.observe(root, { attributes: true, attributeFilter: [THEME_ATTRIBUTE] });
    force();
    return () => {
      observer.disconnect();
      if (restoreTo === null) root.removeAttribute(THEME_ATTRIBUTE);
      else root.setAttribute(THEME_ATTRIBUTE, restoreTo);
    };
  }, [theme, root]);
}
