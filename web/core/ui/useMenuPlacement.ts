import { useLayoutEffect, useState, type RefObject } from 'react';
import { placeMenu, type MenuAlign, type MenuPlacement } from './menuPlacement';
import { pageRectOf, pageViewport } from './pageUnits';

/**
 * The menu's natural size: laid out at the window's corner without a height
 * limit, then put back as it was. Offset sizes are in the element's own CSS
 * pixels (unzoomed page units) in every engine, and ignore the opening
 * animation's transform, which a rectangle would include.
 */
function naturalSize(content: HTMLElement) {
  const { style } = content;
  const kept = { top: style.top, left: style.left, maxHeight: style.maxHeight };
  style.top = '0px';
  style.left = '0px';
  style.maxHeight = 'none';
  const size = { width: content.offsetWidth, height: content.offsetHeight };
  Object.assign(style, kept);
  return size;
}

/**
 * Places an open menu by its trigger before the first paint, and again when
 * the window changes size or the UI scale changes the page root's zoom (the
 * scale menu itself does that while it is open). Null until placed.
 */
export function useMenuPlacement(
  open: boolean,
  align: MenuAlign,
  triggerRef: RefObject<HTMLElement | null>,
  contentRef: RefObject<HTMLElement | null>,
): MenuPlacement | null {
  const [placement, setPlacement] = useState<MenuPlacement | null>(null);

  useLayoutEffect(() => {
    if (!open) return;
    const place = () => {
      const trigger = triggerRef.current;
      const content = contentRef.current;
      if (!trigger || !content) return;
      setPlacement(placeMenu(pageRectOf(trigger), naturalSize(content), pageViewport(), align));
    };
    place();
    window.addEventListener('resize', place);
    const zoomWatch = new MutationObserver(place);
    zoomWatch.observe(document.documentElement, { attributes: true, attributeFilter: ['style'] });
    return () => {
      window.removeEventListener('resize', place);
      zoomWatch.disconnect();
      // The next opening is measured afresh, hidden until then.
      setPlacement(null);
    };
  }, [open, align, triggerRef, contentRef]);

  return open ? placement : null;
}
