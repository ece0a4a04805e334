import { BookOpen, X } from 'lucide-react';
import { Popover } from 'radix-ui';
import { useId } from 'react';
import {
  NOTATION_LEGEND,
  NOTATION_LEGEND_BUTTON,
  NOTATION_LEGEND_INTRO,
  NOTATION_LEGEND_TITLE,
  type LegendTable,
} from '../../../scout/legend';
import '../../../../core/ui/iconButton.css';
import { NotationChip } from './NotationChip';
import './NotationLegendButton.css';

function LegendSection({ table }: { table: LegendTable }) {
  return (
    <table className="tl-legend__table">
      <caption>{table.title}</caption>
      <thead>
        <tr>
          <th scope="col">Code</th>
          <th scope="col">Label</th>
          <th scope="col">Meaning</th>
        </tr>
      </thead>
      <tbody>
        {table.entries.map((entry) => (
          <tr key={entry.code}>
            <th scope="row">
              <NotationChip>{entry.code}</NotationChip>
            </th>
            <td>{entry.label}</td>
            <td>{entry.meaning}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** A button that explains the letters and symbols of the action rows. */
export function NotationLegendButton() {
  const titleId = useId();
  return (
    <Popover.Root>
      <Popover.Trigger className="ui-icon-button tl-legend__trigger" aria-label={NOTATION_LEGEND_BUTTON} title={NOTATION_LEGEND_BUTTON}>
        <BookOpen size={16} aria-hidden="true" />
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className="tl-legend"
          role="dialog"
          aria-labelledby={titleId}
          side="bottom"
          align="end"
          sideOffset={6}
          collisionPadding={8}
        >
          <div className="tl-legend__head">
            <h2 id={titleId} className="tl-legend__title">
              {NOTATION_LEGEND_TITLE}
            </h2>
            <Popover.Close className="ui-icon-button" aria-label="Close">
              <X size={15} aria-hidden="true" />
            </Popover.Close>
          </div>
          <p className="tl-legend__intro">{NOTATION_LEGEND_INTRO}</p>
          <div className="tl-legend__tables">
            {NOTATION_LEGEND.map((table) => (
              <LegendSection key={table.title} table={table} />
            ))}
          </div>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
