import { HOST_COMMANDS } from './commands';
import { invoke } from './invoke';
import { isHost } from './platform';

/** Red, green and blue, each from 0 to 1. */
export type Rgb = readonly [number, number, number];

export interface EdgeColorEntry {
  /** Style-sheet variable holding an HSL triplet, for example "--card". */
  readonly top: string;
  readonly bottom: string;
}

export interface EdgeColorEnvironment {
  /** The variable's value from the page's computed style; "" when unset. */
  readVariable(name: string): string;
  /** An HSL triplet as the page would paint it, or undefined when it is not a colour. */
  resolveHslTriplet(triplet: string): Rgb | undefined;
  setThemeColor(hex: string): void;
  isHost(): boolean;
  sendToHost(top: Rgb, bottom: Rgb): Promise<unknown>;
}

const WHITE: Rgb = [1, 1, 1];
const DEFAULT_VARIABLE = '--card';

/** Reads "rgb(15, 23, 41)", "rgba(…)" or "color(srgb 0.1 0.2 0.3)" as computed styles write them. */
export function parseComputedColor(text: string): Rgb | undefined {
  const rgb = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)/i.exec(text.trim());
  if (rgb) return [Number(rgb[1]) / 255, Number(rgb[2]) / 255, Number(rgb[3]) / 255];
  const srgb = /^color\(\s*srgb\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)/i.exec(text.trim());
  if (srgb) return [Number(srgb[1]), Number(srgb[2]), Number(srgb[3])];
  return undefined;
}

export function toHex([r, g, b]: Rgb): string {
  const channel = (value: number) =>
    Math.round(Math.min(1, Math.max(0, value)) * 255)
      .toString(16)
      .padStart(2, '0');
  return `#${channel(r)}${channel(g)}${channel(b)}`;
}

// The page's own colour computation: a probe element painted with the
// triplet, read back as sRGB. No colour maths here can then disagree with
// what the style sheet shows.
function resolveThroughProbe(triplet: string): Rgb | undefined {
  const probe = document.createElement('span');
  probe.style.color = `hsl(${triplet})`;
  if (!probe.style.color) return undefined;
  probe.style.display = 'none';
  document.body.append(probe);
  try {
    return parseComputedColor(getComputedStyle(probe).color);
  } finally {
    probe.remove();
  }
}

export const pageEnvironment: EdgeColorEnvironment = {
  readVariable: (name) => getComputedStyle(document.documentElement).getPropertyValue(name).trim(),
  resolveHslTriplet: resolveThroughProbe,
  setThemeColor(hex) {
    let meta = document.querySelector<HTMLMetaElement>('meta[name="theme-color"]');
    if (!meta) {
      meta = document.createElement('meta');
      meta.name = 'theme-color';
      document.head.append(meta);
    }
    meta.content = hex;
  },
  isHost,
  sendToHost: ([topR, topG, topB], [botR, botG, botB]) =>
    invoke(HOST_COMMANDS.setScreenEdgeBg, { topR, topG, topB, botR, botG, botB }),
};

export interface EdgeColorStack {
  /** Adds an entry on top and re-applies; the returned function takes exactly this entry out. */
  push(top: string, bottom: string): () => void;
  /** Recomputes the colours (after a theme change, say) and sends them. */
  reapply(): Promise<void>;
}

export function createEdgeColorStack(env: EdgeColorEnvironment = pageEnvironment): EdgeColorStack {
  const entries: EdgeColorEntry[] = [];
  // Applications run one after another; each reads the stack when it starts,
  // so the last one to finish always carries the latest state.
  let chain: Promise<void> = Promise.resolve();

  const colourOf = (variable: string): Rgb => {
    const value = env.readVariable(variable);
    if (!value) return WHITE;
    return env.resolveHslTriplet(value) ?? WHITE;
  };

  const applyNow = async () => {
    const entry = entries[entries.length - 1];
    const topVariable = entry?.top ?? DEFAULT_VARIABLE;
    const bottomVariable = entry?.bottom ?? topVariable;
    const top = colourOf(topVariable);
    const bottom = colourOf(bottomVariable);
    env.setThemeColor(toHex(top));
    if (env.isHost()) await env.sendToHost(top, bottom);
  };

  const reapply = () => {
    chain = chain.then(applyNow).catch(() => undefined);
    return chain;
  };

  return {
    push(top, bottom) {
      const entry: EdgeColorEntry = { top, bottom };
      entries.push(entry);
      void reapply();
      let removed = false;
      return () => {
        if (removed) return;
        removed = true;
        const index = entries.indexOf(entry);
        if (index >= 0) entries.splice(index, 1);
        void reapply();
      };
    },
    reapply,
  };
}

const pageStack = createEdgeColorStack();

export const pushEdgeColors = pageStack.push;
export const reapplyEdgeColors = pageStack.reapply;

/** Keeps the edge colours in step with the page's theme (the root's `data-theme`). */
export function followThemeForEdgeColors(root: HTMLElement = document.documentElement): () => void {
  void reapplyEdgeColors();
  const observer = new MutationObserver(() => void reapplyEdgeColors());
  observer.observe(root, { attributes: true, attributeFilter: ['data-theme'] });
  return () => observer.disconnect();
}
