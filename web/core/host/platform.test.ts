import { beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost } from '../../test/fakeHost';
import { currentPlatform, isDesktopHost, isHost, isMobilePlatform } from './platform';

describe('without the host', () => {
  it('is a web page even if a platform name is lying around', () => {
    window.__RS_PLATFORM__ = 'windows';
    expect(isHost()).toBe(false);
    expect(currentPlatform()).toBe('web');
    expect(isDesktopHost()).toBe(false);
    expect(isMobilePlatform()).toBe(false);
  });
});

describe('in the host', () => {
  it.each([
    ['windows', 'windows', true, false],
    ['linux', 'linux', true, false],
    ['macos', 'macos', true, false],
    ['ios', 'ios', false, true],
    ['android', 'android', false, true],
    ['amigaos', 'web', false, false],
    ['Windows', 'web', false, false],
    [undefined, 'web', false, false],
  ])('the page global %s names platform %s (desktop %s, mobile %s)', (declared, platform, desktop, mobile) => {
    installFakeHost(declared);
    expect(isHost()).toBe(true);
    expect(currentPlatform()).toBe(platform);
    expect(isDesktopHost()).toBe(desktop);
    expect(isMobilePlatform()).toBe(mobile);
  });
});

describe('host platform query', () => {
  // Each test gets fresh modules: the answers are remembered for the page's life.
  let platformModule: typeof import('./hostPlatform');
  beforeEach(async () => {
    vi.resetModules();
    platformModule = await import('./hostPlatform');
  });

  it.each([
    ['Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36', 'android'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', 'ios'],
    ['Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)', 'ios'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/126', 'desktop'],
  ])('in a browser reads the user agent %s as %s', async (userAgent, expected) => {
    vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(userAgent);
    await expect(platformModule.getHostPlatform()).resolves.toBe(expected);
  });

  it('asks the host once and shares the answer', async () => {
    const host = installFakeHost('windows');
    host.answer('get_platform', () => 'windows');
    const answers = await Promise.all([platformModule.getHostPlatform(), platformModule.getHostPlatform()]);
    await platformModule.getHostPlatform();
    expect(answers).toEqual(['windows', 'windows']);
    expect(host.calls).toEqual([{ command: 'get_platform', args: undefined }]);
  });

  it('remembers the user-agent answer when the host refuses', async () => {
    const host = installFakeHost('windows');
    host.answer('get_platform', () => {
      throw 'Command get_platform not allowed by ACL';
    });
    vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue('Mozilla/5.0 (Windows NT 10.0; Win64; x64)');
    await expect(platformModule.getHostPlatform()).resolves.toBe('desktop');
    await expect(platformModule.getHostPlatform()).resolves.toBe('desktop');
    expect(host.calls).toHaveLength(1);
  });

  it.each([
    ['no host', undefined, false, 0],
    ['a Windows host', () => 'windows', true, 1],
    ['a Linux host', () => 'linux', false, 1],
    [
      'a refusing host',
      () => {
        throw 'refused';
      },
      false,
      1,
    ],
  ])('the Windows check with %s says %s', async (_case, answer, expected, asked) => {
    let calls = 0;
    if (answer) {
      const host = installFakeHost('windows');
      host.answer('get_platform', () => {
        calls += 1;
        return answer();
      });
    }
    await expect(platformModule.isWindowsHost()).resolves.toBe(expected);
    await expect(platformModule.isWindowsHost()).resolves.toBe(expected);
    expect(calls).toBe(asked);
  });

  it('for the last-seen report, asks again after a failure but not after an answer', async () => {
    const host = installFakeHost('windows');
    let available = false;
    host.answer('get_platform', () => {
      if (!available) throw 'not ready';
      return 'windows';
    });
    await expect(platformModule.getLastSeenPlatform()).resolves.toBeUndefined();
    available = true;
    await expect(platformModule.getLastSeenPlatform()).resolves.toBe('windows');
    await expect(platformModule.getLastSeenPlatform()).resolves.toBe('windows');
    expect(host.calls).toHaveLength(2);
  });

  it('for the last-seen report, yields nothing in a browser', async () => {
    await expect(platformModule.getLastSeenPlatform()).resolves.toBeUndefined();
  });
});
