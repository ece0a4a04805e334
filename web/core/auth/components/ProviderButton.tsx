import { clsx } from 'clsx';
import type { ReactNode } from 'react';
import { AppleMark, GoogleMark } from './ProviderMarks';
import './ProviderButton.css';

interface ProviderButtonProps {
  provider: 'google' | 'apple';
  onClick(): void;
  children: ReactNode;
}

export function ProviderButton({ provider, onClick, children }: ProviderButtonProps) {
  return (
    <button type="button" className={clsx('rs-provider', `rs-provider--${provider}`)} onClick={onClick}>
      <span className="rs-provider__mark">{provider === 'google' ? <GoogleMark /> : <AppleMark />}</span>
      <span className="rs-provider__label">{children}</span>
    </button>
  );
}
