import type { ReactNode } from 'react';
import { APP_VERSION } from '../settings/settings';
import { SlotOutlet } from './slots';
import { UiScaleMenu } from './UiScaleMenu';
import './StatusBar.css';

/** The slim bar at the bottom of wide windows. */
export function StatusBar({ leftFallback }: { leftFallback?: ReactNode }) {
  return (
    <footer className="shell-statusbar">
      <SlotOutlet name="status-left" className="shell-slot shell-statusbar__left" fallback={leftFallback} />
      <div className="shell-statusbar__right">
        <UiScaleMenu />
        <span className="shell-statusbar__divider" aria-hidden="true" />
        <span className="shell-statusbar__version">v{APP_VERSION}</span>
        <span className="shell-statusbar__divider" aria-hidden="true" />
        <SlotOutlet name="status-right" className="shell-slot" />
      </div>
    </footer>
  );
}
