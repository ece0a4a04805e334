import { ChevronDown } from 'lucide-react';
import { useEffect, useId, useRef, useState } from 'react';
import { fractionBarFill } from '../../../metrics/colourRules';
import { formatPercentValue } from '../../../metrics/formats';
import type { SkillRecord } from '../../../scout/types';
import { cellColour } from '../../statsColumns';
import type { SkillCardSpec } from './skillCards';
import { ZoneTable } from './ZoneTable';
import './SkillCard.css';

/** The opened table needs a moment to lay out before the card can be brought into view. */
export const SCROLL_AFTER_OPEN_MS = 150;

function SideFigures({ spec, name, record }: { spec: SkillCardSpec; name: string; record: SkillRecord }) {
  const successColour = cellColour(spec.successTone, record.success_rate);
  return (
    <div className="as-skill__side">
      <span className="as-skill__name">{name}</span>
      <span className="as-skill__count">
        {record.points} / {record.total}
      </span>
      <span className="as-skill__rate">
        <span className="as-skill__caption">{spec.successCaption}</span>{' '}
        <span style={{ color: successColour }}>{formatPercentValue(record.success_rate)}</span>
      </span>
      <span className="as-skill__bar" aria-hidden="true">
        <span style={{ width: `${fractionBarFill(record.success_rate / 100)}%`, background: successColour ?? 'hsl(var(--brand))' }} />
      </span>
      <span className="as-skill__details">
        <span>Err: {record.errors}</span>
        {spec.skill === 'attack' && <span>Blo: {record.blocked}</span>}
        <span>
          Eff: <span style={{ color: cellColour(spec.efficiencyTone, record.efficiency) }}>{formatPercentValue(record.efficiency)}</span>
        </span>
      </span>
    </div>
  );
}

export interface SkillCardProps {
  spec: SkillCardSpec;
  home: SkillRecord;
  away: SkillRecord;
  names: { home: string; away: string };
}

/** Both sides' figures of one skill; the header opens the skill's zone table. */
export function SkillCard({ spec, home, away, names }: SkillCardProps) {
  const [open, setOpen] = useState(false);
  const card = useRef<HTMLElement>(null);
  const tableId = useId();

  useEffect(() => {
    if (!open) return undefined;
    const timer = window.setTimeout(() => card.current?.scrollIntoView?.({ behavior: 'smooth', block: 'nearest' }), SCROLL_AFTER_OPEN_MS);
    return () => window.clearTimeout(timer);
  }, [open]);

  return (
    <section ref={card} className="as-skill" aria-label={spec.title} data-testid={`stats-card-${spec.skill}`}>
      <button type="button" className="as-skill__head" aria-expanded={open} aria-controls={tableId} onClick={() => setOpen((value) => !value)}>
        <span>{spec.title}</span>
        <ChevronDown size={15} aria-hidden="true" className="as-skill__chevron" />
      </button>
      <div className="as-skill__sides">
        <SideFigures spec={spec} name={names.home} record={home} />
        <SideFigures spec={spec} name={names.away} record={away} />
      </div>
      <div id={tableId} hidden={!open}>
        {open && <ZoneTable skill={spec.skill} title={spec.title} home={home} away={away} />}
      </div>
    </section>
  );
}
