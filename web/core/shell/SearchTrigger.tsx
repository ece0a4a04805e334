import { Search } from 'lucide-react';
import { Kbd } from '../ui/Kbd';
import { SEARCH_PLACEHOLDER } from './search/SearchPalette';
import { useSearchPalette } from './searchPaletteStore';
import { modifierLabel } from './shortcuts';
import './SearchTrigger.css';

export interface SearchTriggerProps {
  /** The field's text; the palette's own placeholder unless a screen words it. */
  label?: string;
  /** The keys written after it; the platform's modifier and K unless given. */
  keys?: readonly string[];
}

/** The title bar's search field look-alike; the real input lives in the palette. */
export function SearchTrigger({ label = SEARCH_PLACEHOLDER, keys }: SearchTriggerProps) {
  const openPalette = useSearchPalette((state) => state.openPalette);
  const modifier = modifierLabel();
  const caps = keys ?? [modifier, 'K'];
  return (
    <button type="button" className="shell-search-trigger" onClick={openPalette} aria-keyshortcuts={modifier === '⌘' ? 'Meta+K' : 'Control+K'}>
      <Search size={14} aria-hidden="true" />
      <span className="shell-search-trigger__text">{label}</span>
      <span className="shell-search-trigger__keys" aria-hidden="true">
        {caps.map((cap) => (
          <Kbd key={cap}>{cap}</Kbd>
        ))}
      </span>
    </button>
  );
}
