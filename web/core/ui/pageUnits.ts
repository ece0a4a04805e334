import type { PageRect, PageSize } from './menuPlacement';

/**
 * Converts what the page engine measures into unzoomed page units while the
 * UI scale zooms the page root. Engines disagree on element rectangles under
 * CSS zoom: some report them zoomed (what the eye sees), others in the
 * element's own unzoomed CSS pixels. Which one this engine does is measured
 * once, with a probe element that has a zoom of its own.
 */

let reportsZoomedRects: boolean | null = null;

function measureRectReporting(doc: Document): boolean {
  const probe = (zoom: string) => {
    const element = doc.createElement('div');
    element.style.cssText = `position:fixed;left:0;top:0;width:100px;height:10px;visibility:hidden;pointer-events:none;zoom:${zoom}`;
    doc.body.appendChild(element);
    return element;
  };
  const plain = probe('1');
  const doubled = probe('2');
  const ratio = doubled.getBoundingClientRect().width / plain.getBoundingClientRect().width;
  plain.remove();
  doubled.remove();
  // 2 when the probe's own zoom shows in its rectangle; 1 when it does not
  // (and NaN where nothing is laid out, which needs no conversion either).
  return ratio > 1.5;
}

/** The zoom the UI scale puts on the page root (1 when there is none). */
export function pageZoom(doc: Document = document): number {
  const zoom = Number.parseFloat(doc.defaultView?.getComputedStyle(doc.documentElement).zoom ?? '');
  return Number.isFinite(zoom) && zoom > 0 ? zoom : 1;
}

/** An element's rectangle in unzoomed page units. */
export function pageRectOf(element: Element): PageRect {
  const doc = element.ownerDocument;
  reportsZoomedRects ??= measureRectReporting(doc);
  const scale = reportsZoomedRects ? pageZoom(doc) : 1;
  const rect = element.getBoundingClientRect();
  return { left: rect.left / scale, top: rect.top / scale, right: rect.right / scale, bottom: rect.bottom / scale };
}

/** The window's inner size in unzoomed page units; CSS zoom never changes `innerWidth` and `innerHeight`. */
export function pageViewport(win: Window = window): PageSize {
  const zoom = pageZoom(win.document);
  return { width: win.innerWidth / zoom, height: win.innerHeight / zoom };
}
