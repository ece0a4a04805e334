import type { ReactNode } from 'react';
import { Tooltip } from '../../../core/ui/Tooltip';
import { glossaryEntry } from '../../metrics/glossary';
import './GlossaryTerm.css';

/** A header that explains its metric on hover or focus, from the glossary. */
export function GlossaryTerm({ abbreviation, children }: { abbreviation: string; children?: ReactNode }) {
  const entry = glossaryEntry(abbreviation);
  const label = children ?? abbreviation;
  if (!entry) return <>{label}</>;
  return (
    <Tooltip
      content={
        <span className="an-term__tip">
          <strong>{entry.name}</strong> {entry.what}
        </span>
      }
    >
      <span className="an-term" tabIndex={0}>
        {label}
      </span>
    </Tooltip>
  );
}
