import clsx from 'clsx';
import type { CSSProperties } from 'react';
import { flagEmoji } from './CountryFlag';
import { imageUrl } from './imageSource';
import { seededHue, teamInitials } from './initials';
import { useLoadableImage } from './useLoadableImage';
import './TeamLogo.css';

export interface TeamLogoProps {
  src?: string | null;
  name?: string | null;
  /** Two-letter country code; its flag stands in for a missing logo. */
  countryCode?: string | null;
  /** Colour seed; defaults to the name so a team keeps its colour. */
  seed?: string | null;
  /** Show nothing rather than initials when neither logo nor flag exists. */
  hideInitials?: boolean;
  size?: number;
  className?: string;
}

/** The generated colours: fill and text share the seeded hue; lightness comes from the theme. */
export function teamLogoColors(seed: string): CSSProperties {
  const hue = seededHue(seed);
  return {
    background: `hsl(${hue} 55% var(--logo-fill-lightness))`,
    color: `hsl(${hue} 80% var(--logo-text-lightness))`,
  };
}

export function TeamLogo({ src, name, countryCode, seed, hideInitials = false, size = 28, className }: TeamLogoProps) {
  const image = useLoadableImage(imageUrl(src));
  const label = name?.trim() || 'Team';
  const box: CSSProperties = { width: size, height: size, fontSize: Math.max(9, Math.round(size * 0.36)) };

  if (image.src) {
    return (
      <span className={clsx('ui-team-logo', className)} style={box} role="img" aria-label={label}>
        <img src={image.src} alt="" onError={image.onError} draggable={false} />
      </span>
    );
  }
  const flag = flagEmoji(countryCode);
  if (flag) {
    return (
      <span className={clsx('ui-team-logo', 'ui-team-logo--flag', className)} style={{ ...box, fontSize: size * 0.62 }} role="img" aria-label={label}>
        {flag}
      </span>
    );
  }
  if (hideInitials) return null;
  const colors = teamLogoColors(seed || name || 'team');
  return (
    <span className={clsx('ui-team-logo', 'ui-team-logo--initials', className)} style={{ ...box, ...colors }} role="img" aria-label={label}>
      {teamInitials(name)}
    </span>
  );
}
