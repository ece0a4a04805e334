import clsx from 'clsx';
import { Search, X } from 'lucide-react';
import { forwardRef, type InputHTMLAttributes, type ReactNode } from 'react';
import './SearchInput.css';

export interface SearchInputProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'> {
  value: string;
  onValueChange(value: string): void;
  /** Shown inside the field at its end, a filter menu for example. */
  trailing?: ReactNode;
}

/** A search field with a clear button that appears once something is typed. */
export const SearchInput = forwardRef<HTMLInputElement, SearchInputProps>(function SearchInput(
  { value, onValueChange, trailing, className, placeholder = 'Search', ...rest },
  ref,
) {
  return (
    <div className={clsx('ui-search-input', className)}>
      <Search size={14} className="ui-search-input__icon" aria-hidden="true" />
      <input
        ref={ref}
        type="search"
        value={value}
        placeholder={placeholder}
        onChange={(event) => onValueChange(event.target.value)}
        {...rest}
      />
      {value && (
        <button type="button" className="ui-search-input__clear" aria-label="Clear search" onClick={() => onValueChange('')}>
          <X size={13} aria-hidden="true" />
        </button>
      )}
      {trailing}
    </div>
  );
});
