import clsx from 'clsx';
import { tableCellColour } from '../../../metrics/colourRules';
import { formatFraction } from '../../../metrics/formats';
import type { ComparisonRow } from '../../comparisonRules';
import './ComparisonTable.css';

/** The two sides' rates row by row, the better value highlighted. */
export function ComparisonTable({ skill, rows }: { skill: string; rows: readonly ComparisonRow[] }) {
  return (
    <table className="an-compare">
      <tbody>
        {rows.map((row) => (
          <tr key={row.label}>
            {row.values.map((value, index) => {
              const better = row.better === (index === 0 ? 'first' : 'second');
              const cellValue = (
                <td
                  key={index}
                  className={clsx('an-compare__value', better && 'an-compare__value--better')}
                  data-better={better || undefined}
                  style={{ color: tableCellColour(skill, row.member, value) }}
                >
                  {formatFraction(value)}
                </td>
              );
              return index === 0 ? [cellValue, <th key="label" scope="row">{row.label}</th>] : cellValue;
            })}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
