import { keepPreviousData, useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { CalendarRange, CornerDownLeft, Film, Search, Shield, User, type LucideIcon } from 'lucide-react';
import { Dialog } from 'radix-ui';
import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { useNavigate } from 'react-router';
import { Kbd } from '../../ui/Kbd';
import { Spinner } from '../../ui/Spinner';
import { useApiClient } from '../../api/apiClientContext';
import { useSearchPalette } from '../searchPaletteStore';
import { useDebouncedValue } from '../useDebouncedValue';
import { SEARCH_DEBOUNCE_MS, SEARCH_MIN_CHARS, searchQueryOptions, type SearchHit, type SearchHitKind } from './searchApi';
import { groupSearchResults, kindLabel, moveHighlight, searchHitPath } from './searchResults';
import './SearchPalette.css';

export const SEARCH_PLACEHOLDER = 'Search matches, players, teams…';

const KIND_ICONS: Record<SearchHitKind, LucideIcon> = {
  match: Film,
  player: User,
  team: Shield,
  edition: CalendarRange,
};

/** The global search overlay: type, pick a hit with the keys or the mouse, go there. */
export function SearchPalette() {
  const open = useSearchPalette((state) => state.open);
  const query = useSearchPalette((state) => state.query);
  const setQuery = useSearchPalette((state) => state.setQuery);
  const closePalette = useSearchPalette((state) => state.closePalette);
  const client = useApiClient();
  const navigate = useNavigate();
  const listId = useId();
  const input = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);

  const debounced = useDebouncedValue(query, SEARCH_DEBOUNCE_MS);
  const term = debounced.trim();
  const typedEnough = query.trim().length >= SEARCH_MIN_CHARS;
  const enabled = open && term.length >= SEARCH_MIN_CHARS;
  const search = useQuery({ ...searchQueryOptions(client, term), enabled, placeholderData: keepPreviousData });
  const results = enabled && typedEnough ? search.data : undefined;
  const groups = useMemo(() => groupSearchResults(results), [results]);
  const rows = useMemo(() => groups.flatMap((group) => group.hits), [groups]);
  const pending = typedEnough && (debounced !== query || (enabled && search.isFetching));

  // A new query or a new answer starts again from the first row.
  const [highlight, setHighlight] = useState(0);
  const [highlightFor, setHighlightFor] = useState({ query, results });
  if (highlightFor.query !== query || highlightFor.results !== results) {
    setHighlightFor({ query, results });
    setHighlight(0);
  }
  useEffect(() => {
    list.current?.querySelector('[data-highlighted]')?.scrollIntoView?.({ block: 'nearest' });
  }, [highlight, rows]);

  const select = (hit: SearchHit | undefined) => {
    if (!hit) return;
    const path = searchHitPath(hit);
    if (!path) return;
    closePalette();
    void navigate(path);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setHighlight((index) => moveHighlight(index, event.key === 'ArrowDown' ? 1 : -1, rows.length));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      select(rows[highlight]);
    }
  };

  const message = pending ? 'Searching…' : typedEnough ? 'No results found.' : 'Type at least 2 characters.';
  let rowIndex = -1;

  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && closePalette()}>
      <Dialog.Portal>
        <Dialog.Overlay className="shell-palette-overlay" />
        <Dialog.Content
          className="shell-palette"
          onOpenAutoFocus={(event) => {
            event.preventDefault();
            input.current?.focus();
          }}
        >
          <Dialog.Title className="sr-only">Search</Dialog.Title>
          <Dialog.Description className="sr-only">Find matches, players, teams and editions</Dialog.Description>
          <div className="shell-palette__field">
            <Search size={17} className="shell-palette__field-icon" aria-hidden="true" />
            <input
              ref={input}
              value={query}
              onChange={(event) => setQuery(event.target.value)}
              onKeyDown={onKeyDown}
              placeholder={SEARCH_PLACEHOLDER}
              aria-label="Search"
              role="combobox"
              aria-expanded={rows.length > 0}
              aria-controls={listId}
              aria-autocomplete="list"
              aria-activedescendant={rows.length > 0 ? `${listId}-${highlight}` : undefined}
              autoComplete="off"
              autoCorrect="off"
              autoCapitalize="off"
              spellCheck={false}
            />
            {pending && rows.length > 0 && <Spinner size={15} label="Searching…" />}
            <Kbd>Esc</Kbd>
          </div>
          <div ref={list} id={listId} role="listbox" aria-label="Search results" className="shell-palette__results">
            {rows.length === 0 ? (
              <p className="shell-palette__message" role="status">
                {message}
              </p>
            ) : (
              groups.map((group) => (
                <div key={group.label} role="group" aria-label={group.label} className="shell-palette__group">
                  <div className="shell-palette__group-label" aria-hidden="true">
                    {group.label}
                  </div>
                  {group.hits.map((hit) => {
                    rowIndex += 1;
                    const index = rowIndex;
                    const Icon = KIND_ICONS[hit.kind] ?? Search;
                    const highlighted = index === highlight;
                    return (
                      <div
                        key={`${hit.kind}:${String(hit.id)}:${index}`}
                        id={`${listId}-${index}`}
                        role="option"
                        aria-selected={highlighted}
                        data-highlighted={highlighted || undefined}
                        className={clsx('shell-palette__row', highlighted && 'shell-palette__row--active')}
                        onMouseMove={() => setHighlight(index)}
                        onMouseDown={(event) => event.preventDefault()}
                        onClick={() => select(hit)}
                      >
                        <span className={clsx('shell-palette__row-icon', `shell-palette__row-icon--${hit.kind}`)} aria-hidden="true">
                          <Icon size={15} />
                        </span>
                        <span className="shell-palette__row-text">
                          <span className="shell-palette__row-title">{hit.title}</span>
                          {hit.subtitle && <span className="shell-palette__row-subtitle">{hit.subtitle}</span>}
                        </span>
                        <span className="shell-palette__row-kind">{kindLabel(hit.kind)}</span>
                        {highlighted && <CornerDownLeft size={13} className="shell-palette__row-enter" aria-hidden="true" />}
                      </div>
                    );
                  })}
                </div>
              ))
            )}
          </div>
          {results?.truncated && (
            <p className="shell-palette__truncated">Showing the top results — refine your search to narrow them down.</p>
          )}
          <div className="shell-palette__hints" aria-hidden="true">
            <span>
              <Kbd>↑</Kbd>
              <Kbd>↓</Kbd> to move
            </span>
            <span>
              <Kbd>↵</Kbd> to open
            </span>
            <span>
              <Kbd>Esc</Kbd> to close
            </span>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
