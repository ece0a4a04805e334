import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
// Brings in the page globals the desktop host defines.
import '../core/host/bridge';
import { fakeMediaQueryList } from './mediaQuery';

// jsdom has no media queries; the toaster asks for the colour scheme.
if (!window.matchMedia) {
  window.matchMedia = (query: string) => fakeMediaQueryList(query, false);
}

afterEach(() => {
  cleanup();
  window.localStorage.clear();
  delete window.__RS_HOST__;
  delete window.__RS_PLATFORM__;
});
