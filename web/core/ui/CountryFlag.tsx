import clsx from 'clsx';
import { Globe } from 'lucide-react';
import './CountryFlag.css';

const REGIONAL_INDICATOR_A = 0x1f1e6;

/** Upper-case two-letter code, or null when the value is not one. */
export function normalizeCountryCode(code: string | null | undefined): string | null {
  const upper = code?.trim().toUpperCase();
  return upper && /^[A-Z]{2}$/.test(upper) ? upper : null;
}

/** The flag as the pair of regional-indicator symbols for the code's letters. */
export function flagEmoji(code: string | null | undefined): string | null {
  const valid = normalizeCountryCode(code);
  if (!valid) return null;
  return String.fromCodePoint(...[...valid].map((letter) => REGIONAL_INDICATOR_A + letter.charCodeAt(0) - 65));
}

let regionNames: Intl.DisplayNames | null | undefined;

export function countryName(code: string | null | undefined): string | null {
  const valid = normalizeCountryCode(code);
  if (!valid) return null;
  if (regionNames === undefined) {
    try {
      regionNames = new Intl.DisplayNames(['en'], { type: 'region' });
    } catch {
      regionNames = null;
    }
  }
  try {
    const name = regionNames?.of(valid);
    return name && name !== valid ? name : null;
  } catch {
    return null;
  }
}

/** Spoken label: the country's name, else the code as given, else "International". */
export function countryLabel(code: string | null | undefined): string {
  return countryName(code) ?? (code?.trim() || 'International');
}

export interface CountryFlagProps {
  code?: string | null;
  size?: number;
  className?: string;
}

export function CountryFlag({ code, size = 16, className }: CountryFlagProps) {
  const flag = flagEmoji(code);
  const label = countryLabel(code);
  return (
    <span role="img" aria-label={label} title={label} className={clsx('ui-flag', className)} style={{ fontSize: size }}>
      {flag ?? <Globe size={size * 0.9} aria-hidden="true" />}
    </span>
  );
}
