import { hostBridge } from './bridge';

export type PlatformName = 'macos' | 'windows' | 'linux' | 'ios' | 'android' | 'web';
export type HostPlatformName = Exclude<PlatformName, 'web'>;

export const DESKTOP_PLATFORMS: ReadonlySet<PlatformName> = new Set(['macos', 'windows', 'linux']);
export const MOBILE_PLATFORMS: ReadonlySet<PlatformName> = new Set(['ios', 'android']);

const HOST_PLATFORMS: ReadonlySet<string> = new Set<HostPlatformName>(['macos', 'windows', 'linux', 'ios', 'android']);

export function isHost(): boolean {
  return hostBridge() !== undefined;
}

/**
 * The platform name the host put on the page, read synchronously. An
 * unrecognised name counts as "web" so that desktop-only features stay off
 * rather than guessing.
 */
export function currentPlatform(): PlatformName {
  if (!isHost()) return 'web';
  const declared = window.__RS_PLATFORM__;
  return typeof declared === 'string' && HOST_PLATFORMS.has(declared) ? (declared as HostPlatformName) : 'web';
}

export function isDesktopHost(): boolean {
  return isHost() && DESKTOP_PLATFORMS.has(currentPlatform());
}

export function isMobilePlatform(): boolean {
  return MOBILE_PLATFORMS.has(currentPlatform());
}
