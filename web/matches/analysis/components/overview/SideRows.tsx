import type { TeamNames } from '../../../player/teamNames';
import './SideRows.css';

export interface SideCell {
  text: string;
  /** A CSS colour: the value's judgement. */
  colour?: string;
}

export interface SideRow {
  label: string;
  home: SideCell;
  away: SideCell;
}

/** Figures of both sides around the row's label: home | label | away. */
export function SideRows({ label, names, rows }: { label: string; names: TeamNames; rows: readonly SideRow[] }) {
  return (
    <table className="mo-rows" aria-label={label}>
      <thead>
        <tr>
          <th scope="col" className="mo-rows__home">
            {names.home}
          </th>
          <th scope="col" aria-label="Figure" />
          <th scope="col" className="mo-rows__away">
            {names.away}
          </th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row) => (
          <tr key={row.label}>
            <td className="mo-rows__home" style={{ color: row.home.colour }}>
              {row.home.text}
            </td>
            <th scope="row" className="mo-rows__label">
              {row.label}
            </th>
            <td className="mo-rows__away" style={{ color: row.away.colour }}>
              {row.away.text}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
