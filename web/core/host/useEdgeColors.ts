import { useEffect } from 'react';
import { pushEdgeColors } from './edgeColors';

/** While the calling screen is shown, the window edges take these two style-sheet colours. */
export function useEdgeColors(top: string, bottom: string): void {
  useEffect(() => pushEdgeColors(top, bottom), [top, bottom]);
}
