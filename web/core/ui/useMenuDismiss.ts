import { useEffect, type RefObject } from 'react';

function inside(element: HTMLElement | null, target: EventTarget | null): boolean {
  return element !== null && target instanceof Node && element.contains(target);
}

/**
 * Closes an open menu when the user turns elsewhere: a press outside the menu
 * and its trigger, any scroll outside the menu (the trigger may be moving
 * away from it), or the focus moving to something outside both.
 */
export function useMenuDismiss(
  open: boolean,
  triggerRef: RefObject<HTMLElement | null>,
  contentRef: RefObject<HTMLElement | null>,
  hide: (returnFocus: boolean) => void,
): void {
  useEffect(() => {
    if (!open) return;
    const outside = (target: EventTarget | null) => !inside(contentRef.current, target) && !inside(triggerRef.current, target);
    const onPointerDown = (event: PointerEvent) => {
      if (outside(event.target)) hide(false);
    };
    const onScroll = (event: Event) => {
      if (!inside(contentRef.current, event.target)) hide(true);
    };
    const onFocusIn = (event: FocusEvent) => {
      if (outside(event.target)) hide(false);
    };
    // Capturing: scroll events do not bubble, and a press must be seen even
    // where a handler stops it.
    document.addEventListener('pointerdown', onPointerDown, true);
    document.addEventListener('scroll', onScroll, true);
    document.addEventListener('focusin', onFocusIn, true);
    return () => {
      document.removeEventListener('pointerdown', onPointerDown, true);
      document.removeEventListener('scroll', onScroll, true);
      document.removeEventListener('focusin', onFocusIn, true);
    };
  }, [open, triggerRef, contentRef, hide]);
}
