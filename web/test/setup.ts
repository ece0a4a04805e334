import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
// Brings in the page globals the desktop host defines.
import '../core/host/bridge';
import { fakeMediaQueryList } from './mediaQuery';

// jsdom has no media queries; the toaster asks for the colour scheme.
if (!window.matchMedia) {
  window.matchMedia = (query: string) => fakeMediaQueryList(query, false);
}

// jsdom lays nothing out, so it has no ResizeObserver; resizable panes ask for one.
if (!window.ResizeObserver) {
  window.ResizeObserver = class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
}

afterEach(() => {
  cleanup();
  window.localStorage.clear();
  delete window.__RS_HOST__;
  delete window.__RS_PLATFORM__;
});
