import clsx from 'clsx';
import { useId, type ReactNode } from 'react';
import './FormItem.css';

export interface FormItemProps {
  label: ReactNode;
  description?: ReactNode;
  error?: ReactNode;
  /** Receives the id to put on the control so the label and messages point at it. */
  children(ids: { id: string; describedBy: string | undefined; invalid: boolean }): ReactNode;
  className?: string;
}

/** A labelled form control with its help text and its error message. */
export function FormItem({ label, description, error, children, className }: FormItemProps) {
  const id = useId();
  const descriptionId = description ? `${id}-description` : undefined;
  const errorId = error ? `${id}-error` : undefined;
  const describedBy = [descriptionId, errorId].filter(Boolean).join(' ') || undefined;
  return (
    <div className={clsx('ui-form-item', className)}>
      <label htmlFor={id} className="ui-form-item__label">
        {label}
      </label>
      {children({ id, describedBy, invalid: Boolean(error) })}
      {description && (
        <p id={descriptionId} className="ui-form-item__description">
          {description}
        </p>
      )}
      {error && (
        <p id={errorId} className="ui-form-item__error" role="alert">
          {error}
        </p>
      )}
    </div>
  );
}
