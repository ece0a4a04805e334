import { useHomeSelection } from '../stores/homeSelectionStore';

/** The edition the home route has selected, for screens that show it without choosing it. */
export function useSelectedEdition(): string | null {
  return useHomeSelection((state) => state.editionId);
}
