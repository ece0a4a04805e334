import type { ReactNode } from 'react';
import { Tooltip } from '../../core/ui/Tooltip';
import { glossaryEntry } from './glossary';
import './GlossaryLabel.css';

/** A metric's short name that explains itself from the glossary on hover or focus; plain text when the glossary has no entry. */
export function GlossaryLabel({ abbreviation, children }: { abbreviation: string; children?: ReactNode }) {
  const entry = glossaryEntry(abbreviation);
  const label = children ?? abbreviation;
  if (!entry) return <>{label}</>;
  return (
    <Tooltip
      content={
        <span className="metric-glossary__tip">
          <strong>{entry.name}</strong> {entry.what}
        </span>
      }
    >
      <span className="metric-glossary" tabIndex={0}>
        {label}
      </span>
    </Tooltip>
  );
}
