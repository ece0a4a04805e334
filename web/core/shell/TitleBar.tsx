import type { CSSProperties, ReactNode } from 'react';
import { dragRegionProps } from '../host/dragRegions';
import { isDesktopHost } from '../host/platform';
import { BrandMark, PRODUCT_NAME } from '../ui/BrandMark';
import { SlotOutlet } from './slots';
import './TitleBar.css';

/** Room for the system's window buttons, in real pixels whatever the UI scale. */
export const WINDOW_BUTTONS_INSET = 'calc(80px / var(--ui-scale, 1))';
export const BROWSER_INSET = '16px';

export function titleBarInset(desktopHost: boolean = isDesktopHost()): string {
  return desktopHost ? WINDOW_BUTTONS_INSET : BROWSER_INSET;
}

export interface TitleBarProps {
  /** Shown in a slot while no screen fills it. */
  centerFallback?: ReactNode;
  rightFallback?: ReactNode;
}

/** The wide layout's custom title bar; in the desktop host it also moves the window. */
export function TitleBar({ centerFallback, rightFallback }: TitleBarProps) {
  const style: CSSProperties = { paddingLeft: titleBarInset() };
  return (
    <header className="shell-titlebar" style={style} {...dragRegionProps}>
      <div className="shell-titlebar__left">
        {/* A screen that fills the left side brings its own brand. */}
        <SlotOutlet
          name="title-left"
          className="shell-slot"
          fallback={
            <span className="shell-brand">
              <BrandMark size={22} className="shell-brand__mark" />
              <span className="shell-brand__name">{PRODUCT_NAME}</span>
            </span>
          }
        />
      </div>
      <div className="shell-titlebar__center">
        <SlotOutlet name="title-center" className="shell-slot" fallback={centerFallback} />
      </div>
      <div className="shell-titlebar__right">
        <SlotOutlet name="title-right" className="shell-slot shell-slot--end" fallback={rightFallback} />
      </div>
    </header>
  );
}
