import { Search } from 'lucide-react';
import { Kbd } from '../ui/Kbd';
import { SEARCH_PLACEHOLDER } from './search/SearchPalette';
import { useSearchPalette } from './searchPaletteStore';
import { modifierLabel } from './shortcuts';
import './SearchTrigger.css';

/** The title bar's search field look-alike; the real input lives in the palette. */
export function SearchTrigger() {
  const openPalette = useSearchPalette((state) => state.openPalette);
  const modifier = modifierLabel();
  return (
    <button type="button" className="shell-search-trigger" onClick={openPalette} aria-keyshortcuts={modifier === '⌘' ? 'Meta+K' : 'Control+K'}>
      <Search size={14} aria-hidden="true" />
      <span className="shell-search-trigger__text">{SEARCH_PLACEHOLDER}</span>
      <span className="shell-search-trigger__keys" aria-hidden="true">
        <Kbd>{modifier}</Kbd>
        <Kbd>K</Kbd>
      </span>
    </button>
  );
}
