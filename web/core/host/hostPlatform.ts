import { HOST_COMMANDS } from './commands';
import { invoke } from './invoke';
import { isHost } from './platform';

/** A host platform name, or the user-agent fallback's "android", "ios" or "desktop". */
export type HostPlatformAnswer = string;

function platformFromUserAgent(userAgent: string): HostPlatformAnswer {
  const ua = userAgent.toLowerCase();
  if (ua.includes('android')) return 'android';
  if (ua.includes('iphone') || ua.includes('ipad')) return 'ios';
  return 'desktop';
}

async function askHost(): Promise<string> {
  const answer = await invoke<unknown>(HOST_COMMANDS.getPlatform);
  if (typeof answer !== 'string') throw `unexpected platform answer ${String(answer)}`;
  return answer;
}

let hostPlatform: Promise<HostPlatformAnswer> | undefined;

/**
 * Asked once per page and shared by every caller. Outside the host (or when
 * it refuses) the browser's user agent decides, and that answer is kept too.
 */
export function getHostPlatform(): Promise<HostPlatformAnswer> {
  hostPlatform ??= askHost().catch(() => platformFromUserAgent(navigator.userAgent));
  return hostPlatform;
}

let windowsHost: Promise<boolean> | undefined;

export function isWindowsHost(): Promise<boolean> {
  windowsHost ??= isHost()
    ? askHost().then(
        (name) => name === 'windows',
        () => false,
      )
    : Promise.resolve(false);
  return windowsHost;
}

let lastSeenPlatform: Promise<string> | undefined;

/**
 * The platform for the last-seen report. A failure is not remembered, so the
 * next report asks again instead of reporting nothing forever.
 */
export async function getLastSeenPlatform(): Promise<string | undefined> {
  const pending = (lastSeenPlatform ??= askHost());
  try {
    return await pending;
  } catch {
    if (lastSeenPlatform === pending) lastSeenPlatform = undefined;
    return undefined;
  }
}
