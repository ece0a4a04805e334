import clsx from 'clsx';
import { Check, ChevronDown } from 'lucide-react';
import { useEffect, useId, useRef, useState } from 'react';
import { SearchInput } from '../../../core/ui/SearchInput';
import './FilterSelect.css';

export interface FilterOption {
  /** null stands for "all". */
  value: string | null;
  label: string;
}

export interface FilterSelectProps {
  label: string;
  searchPlaceholder: string;
  options: readonly FilterOption[];
  value: string | null;
  onChange(value: string | null): void;
}

/**
 * A choice among many, narrowed by typing. Its list opens in place rather
 * than in a layer of its own, so it lives inside a modal dialog.
 */
export function FilterSelect({ label, searchPlaceholder, options, value, onChange }: FilterSelectProps) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const root = useRef<HTMLDivElement>(null);
  const listId = useId();
  const chosen = options.find((option) => option.value === value) ?? options[0];
  const needle = query.trim().toLowerCase();
  const shown = needle ? options.filter((option) => option.label.toLowerCase().includes(needle)) : options;

  // Each opening starts from the whole list.
  const close = () => {
    setOpen(false);
    setQuery('');
  };

  useEffect(() => {
    if (!open) return undefined;
    const closeOutside = (event: PointerEvent) => {
      if (root.current?.contains(event.target as Node)) return;
      setOpen(false);
      setQuery('');
    };
    document.addEventListener('pointerdown', closeOutside);
    return () => document.removeEventListener('pointerdown', closeOutside);
  }, [open]);

  const choose = (next: string | null) => {
    close();
    if (next !== value) onChange(next);
  };

  return (
    <div
      ref={root}
      className="up-filter"
      onKeyDown={(event) => {
        // Closes the list, not the dialog around it.
        if (event.key === 'Escape' && open) {
          event.stopPropagation();
          close();
        }
      }}
    >
      <button
        type="button"
        className={clsx('up-filter__trigger', value !== null && 'up-filter__trigger--active')}
        aria-label={`${label}: ${chosen?.label ?? ''}`}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        onClick={() => (open ? close() : setOpen(true))}
      >
        <span className="up-filter__label">{label}</span>
        <span className="up-filter__value">{chosen?.label}</span>
        <ChevronDown size={14} aria-hidden="true" />
      </button>
      {open && (
        <div className="up-filter__popup">
          <SearchInput value={query} onValueChange={setQuery} placeholder={searchPlaceholder} aria-label={searchPlaceholder} autoFocus />
          <ul id={listId} role="listbox" aria-label={label} className="up-filter__list">
            {shown.map((option) => (
              <li
                key={option.value ?? ''}
                role="option"
                aria-selected={option.value === value}
                tabIndex={-1}
                className="up-filter__option"
                onClick={() => choose(option.value)}
                onKeyDown={(event) => {
                  if (event.key === 'Enter' || event.key === ' ') {
                    event.preventDefault();
                    choose(option.value);
                  }
                }}
              >
                <span className="up-filter__check">{option.value === value && <Check size={13} aria-hidden="true" />}</span>
                {option.label}
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
