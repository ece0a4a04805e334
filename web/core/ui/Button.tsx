import clsx from 'clsx';
import { Slot } from 'radix-ui';
import { forwardRef, type ButtonHTMLAttributes } from 'react';
import { Spinner } from './Spinner';
import './Button.css';

export type ButtonVariant =
  | 'default'
  | 'destructive'
  | 'success'
  | 'warning'
  | 'info'
  | 'outline'
  | 'secondary'
  | 'ghost'
  | 'link'
  | 'soft'
  | 'soft-destructive'
  | 'soft-success'
  | 'soft-warning'
  | 'toolbar';

export type ButtonSize = 'default' | 'sm' | 'lg' | 'icon' | 'icon-sm' | 'toolbar';

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  /** Shows a spinner and refuses clicks until the work is done. */
  loading?: boolean;
  /** Renders the single child (a link, say) with the button's look. */
  asChild?: boolean;
}

export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button(
  { variant = 'default', size = 'default', loading = false, asChild = false, className, disabled, children, type, ...rest },
  ref,
) {
  const classes = clsx('ui-button', `ui-button--${variant}`, `ui-button--size-${size}`, className);
  if (asChild) {
    return (
      <Slot.Root ref={ref} className={classes} {...rest}>
        {children}
      </Slot.Root>
    );
  }
  return (
    <button
      ref={ref}
      type={type ?? 'button'}
      className={classes}
      disabled={disabled || loading}
      aria-busy={loading || undefined}
      data-loading={loading || undefined}
      {...rest}
    >
      {/* aria-busy already says it; the spinner must not rename the button. */}
      {loading && (
        <span aria-hidden="true" className="ui-button__spinner">
          <Spinner size={size === 'sm' || size === 'icon-sm' ? 13 : 15} />
        </span>
      )}
      {children}
    </button>
  );
});
