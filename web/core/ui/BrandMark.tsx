import { clsx } from 'clsx';
import { Volleyball } from 'lucide-react';
import './BrandMark.css';

export const PRODUCT_NAME = 'Rallyscope';

interface BrandMarkProps {
  /** "onBrand" sits on the brand colour (a light tile); "brand" on a page surface (a brand tile). */
  tone?: 'brand' | 'onBrand';
  /** The tile's side in pixels. */
  size?: number;
  className?: string;
}

/** The product's logo: a volleyball in a rounded tile. */
export function BrandMark({ tone = 'brand', size = 40, className }: BrandMarkProps) {
  return (
    <span
      className={clsx('rs-brand-mark', `rs-brand-mark--${tone}`, className)}
      style={{ width: size, height: size }}
      aria-hidden="true"
    >
      {/* The ball fills three fifths of the tile at every size. */}
      <Volleyball size={size * 0.6} strokeWidth={1.9} />
    </span>
  );
}

/** Logo and product name side by side. */
export function BrandLockup({ tone = 'onBrand', size = 40 }: Pick<BrandMarkProps, 'tone' | 'size'>) {
  return (
    <div className="rs-brand-lockup">
      <BrandMark tone={tone} size={size} />
      <span className="rs-brand-lockup__name">{PRODUCT_NAME}</span>
    </div>
  );
}
