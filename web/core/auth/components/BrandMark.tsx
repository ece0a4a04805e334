import { clsx } from 'clsx';

export const PRODUCT_NAME = 'Rallyscope';

interface BrandMarkProps {
  /** "onBrand" sits on the brand colour (a light tile); "brand" on a page surface (a brand tile). */
  tone?: 'brand' | 'onBrand';
  size?: number;
  className?: string;
}

/** The product's logo: a volleyball in a rounded tile. */
export function BrandMark({ tone = 'brand', size = 40, className }: BrandMarkProps) {
  return (
    <svg
      className={clsx('rs-brand-mark', `rs-brand-mark--${tone}`, className)}
      width={size}
      height={size}
      viewBox="0 0 40 40"
      aria-hidden="true"
      focusable="false"
    >
      <rect className="rs-brand-mark__tile" width="40" height="40" rx="11" />
      <g
        className="rs-brand-mark__ball"
        transform="translate(8 8)"
        fill="none"
        strokeWidth="1.9"
        strokeLinecap="round"
        strokeLinejoin="round"
      >
        <circle cx="12" cy="12" r="10" />
        <path d="M11 7a16 16 20 0 1 10.98 4.362" />
        <path d="M12 12a13 13 0 0 1-8.66 5" />
        <path d="M16.83 13.634a16 16 0 0 1-9.267 7.328" />
        <path d="M20.66 17A13 13 0 0 0 12 12a13 13 0 0 1 0-10" />
        <path d="M8.17 15.366a16 16 0 0 1-1.713-11.69" />
      </g>
    </svg>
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
