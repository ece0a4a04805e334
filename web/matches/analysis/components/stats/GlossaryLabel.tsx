import type { ReactNode } from 'react';
import { Tooltip } from '../../../../core/ui/Tooltip';
import { glossaryEntry } from '../../../metrics/glossary';
import './GlossaryLabel.css';

/** A metric's short name that explains itself on hover or focus. */
export function GlossaryLabel({ abbreviation, children }: { abbreviation: string; children?: ReactNode }) {
  const entry = glossaryEntry(abbreviation);
  const label = children ?? abbreviation;
  if (!entry) return <>{label}</>;
  return (
    <Tooltip
      content={
        <span className="as-glossary__tip">
          <strong>{entry.name}</strong> {entry.what}
        </span>
      }
    >
      <span className="as-glossary" tabIndex={0}>
        {label}
      </span>
    </Tooltip>
  );
}
