import { afterEach, describe, expect, it, vi } from 'vitest';
import { deferred } from '../../test/loopbackServer';
import { installFakeHost } from '../../test/fakeHost';
import {
  createEdgeColorStack,
  followThemeForEdgeColors,
  pageEnvironment,
  parseComputedColor,
  toHex,
  type EdgeColorEnvironment,
  type Rgb,
} from './edgeColors';

/** Variables resolve to recognisable colours: "--card" → [0.1, 0.1, 0.1] and so on. */
const PALETTE: Record<string, Rgb> = {
  '--card': [0.1, 0.1, 0.1],
  '--brand': [0.2, 0.4, 0.6],
  '--muted': [0.5, 0.5, 0.5],
};

function recordingEnvironment(options: { host?: boolean; hold?: () => Promise<void> } = {}) {
  const sent: Array<{ top: Rgb; bottom: Rgb }> = [];
  const themeColors: string[] = [];
  const env: EdgeColorEnvironment = {
    readVariable: (name) => (name in PALETTE ? name : ''),
    resolveHslTriplet: (value) => PALETTE[value],
    setThemeColor: (hex) => themeColors.push(hex),
    isHost: () => options.host ?? true,
    sendToHost: async (top, bottom) => {
      sent.push({ top, bottom });
      await options.hold?.();
    },
  };
  return { env, sent, themeColors };
}

const settle = (stack: { reapply(): Promise<void> }) => stack.reapply();

describe('edge colour stack', () => {
  it('shows the last entry, and the previous one once it is removed', async () => {
    const { env, sent } = recordingEnvironment();
    const stack = createEdgeColorStack(env);
    await settle(stack);
    expect(sent.at(-1)).toEqual({ top: PALETTE['--card'], bottom: PALETTE['--card'] });

    const removeSignIn = stack.push('--brand', '--card');
    const removeAppBar = stack.push('--muted', '--muted');
    await settle(stack);
    expect(sent.at(-1)).toEqual({ top: PALETTE['--muted'], bottom: PALETTE['--muted'] });

    removeAppBar();
    await settle(stack);
    expect(sent.at(-1)).toEqual({ top: PALETTE['--brand'], bottom: PALETTE['--card'] });

    removeSignIn();
    removeSignIn();
    await settle(stack);
    expect(sent.at(-1)).toEqual({ top: PALETTE['--card'], bottom: PALETTE['--card'] });
  });

  it('keeps the top entry when an entry below it goes', async () => {
    const { env, sent } = recordingEnvironment();
    const stack = createEdgeColorStack(env);
    const removeLower = stack.push('--brand', '--brand');
    stack.push('--muted', '--card');
    removeLower();
    await settle(stack);
    expect(sent.at(-1)).toEqual({ top: PALETTE['--muted'], bottom: PALETTE['--card'] });
  });

  it('removes exactly its own entry when two entries name the same colours', async () => {
    const { env, sent } = recordingEnvironment();
    const stack = createEdgeColorStack(env);
    stack.push('--muted', '--muted');
    const removeFirstBrand = stack.push('--brand', '--brand');
    stack.push('--brand', '--brand');
    removeFirstBrand();
    await settle(stack);
    expect(sent.at(-1)?.top).toEqual(PALETTE['--brand']);
  });

  it('applies one update at a time and ends with the latest state', async () => {
    const gates = [deferred(), deferred(), deferred()];
    let call = 0;
    const { env, sent } = recordingEnvironment({ hold: () => gates[call++]!.promise });
    const stack = createEdgeColorStack(env);

    stack.push('--brand', '--brand');
    await vi.waitFor(() => expect(sent).toHaveLength(1));
    stack.push('--muted', '--card');
    await new Promise((resolve) => setTimeout(resolve, 10));
    // The first send is still pending, so the second has not started.
    expect(sent).toHaveLength(1);

    gates[0]!.resolve();
    await vi.waitFor(() => expect(sent).toHaveLength(2));
    expect(sent.map((s) => s.top)).toEqual([PALETTE['--brand'], PALETTE['--muted']]);

    gates[1]!.resolve();
    gates[2]!.resolve();
    await settle(stack);
    expect(sent.at(-1)).toEqual({ top: PALETTE['--muted'], bottom: PALETTE['--card'] });
  });

  it('carries on after a failed send', async () => {
    const { env, sent } = recordingEnvironment();
    let fail = true;
    const stack = createEdgeColorStack({
      ...env,
      sendToHost: async (top, bottom) => {
        if (fail) {
          fail = false;
          throw 'Command set_screen_edge_bg not found';
        }
        return env.sendToHost(top, bottom);
      },
    });
    stack.push('--brand', '--brand');
    await settle(stack);
    expect(sent).toHaveLength(1);
  });

  it('in a browser only sets the theme colour', async () => {
    const { env, sent, themeColors } = recordingEnvironment({ host: false });
    const stack = createEdgeColorStack(env);
    stack.push('--brand', '--card');
    await settle(stack);
    expect(sent).toHaveLength(0);
    expect(themeColors.at(-1)).toBe('#336699');
  });

  it('paints unset or unreadable colours white', async () => {
    const { env, sent } = recordingEnvironment();
    const stack = createEdgeColorStack({ ...env, resolveHslTriplet: () => undefined });
    stack.push('--unset', '--brand');
    await settle(stack);
    expect(sent.at(-1)).toEqual({ top: [1, 1, 1], bottom: [1, 1, 1] });
  });
});

describe('colour values', () => {
  it.each([
    ['rgb(15, 23, 41)', [15 / 255, 23 / 255, 41 / 255]],
    ['rgba(255, 0, 0, 0.5)', [1, 0, 0]],
    ['rgb(15 23 41)', [15 / 255, 23 / 255, 41 / 255]],
    ['color(srgb 0.25 0.5 1)', [0.25, 0.5, 1]],
    ['transparent', undefined],
  ])('%s reads as %o', (text, expected) => {
    expect(parseComputedColor(text)).toEqual(expected);
  });

  it.each([
    [[0, 0, 0], '#000000'],
    [[1, 1, 1], '#ffffff'],
    [[15 / 255, 23 / 255, 41 / 255], '#0f1729'],
  ] as const)('%o is written %s', (rgb, hex) => {
    expect(toHex(rgb)).toBe(hex);
  });
});

describe('on the real page', () => {
  const style = document.createElement('style');
  afterEach(() => {
    style.remove();
    document.documentElement.removeAttribute('data-theme');
    document.head.querySelectorAll('meta[name="theme-color"]').forEach((meta) => meta.remove());
  });

  it("resolves the style sheet's triplets through the page and tells the host", async () => {
    style.textContent = `
      :root { --card: 222 47% 11%; --brand: 0 100% 50%; }
      [data-theme="paper"] { --card: 0 0% 100%; }
    `;
    document.head.append(style);
    const host = installFakeHost('linux');
    host.answer('set_screen_edge_bg', () => null);

    const stack = createEdgeColorStack(pageEnvironment);
    stack.push('--brand', '--card');
    await stack.reapply();
    expect(host.calls.at(-1)).toEqual({
      command: 'set_screen_edge_bg',
      args: { topR: 1, topG: 0, topB: 0, botR: 15 / 255, botG: 23 / 255, botB: 41 / 255 },
    });
    expect(document.querySelector('meta[name="theme-color"]')?.getAttribute('content')).toBe('#ff0000');
  });

  it('follows a change of theme', async () => {
    style.textContent = ':root { --card: 222 47% 11%; } [data-theme="paper"] { --card: 0 0% 100%; }';
    document.head.append(style);
    const host = installFakeHost('linux');
    host.answer('set_screen_edge_bg', () => null);
    const stop = followThemeForEdgeColors();
    try {
      await vi.waitFor(() => expect(host.calls.at(-1)?.args).toMatchObject({ topR: 15 / 255, botB: 41 / 255 }));
      document.documentElement.setAttribute('data-theme', 'paper');
      await vi.waitFor(() => expect(host.calls.at(-1)?.args).toMatchObject({ topR: 1, topG: 1, topB: 1, botR: 1 }));
      expect(document.querySelector('meta[name="theme-color"]')?.getAttribute('content')).toBe('#ffffff');
    } finally {
      stop();
    }
  });
});
