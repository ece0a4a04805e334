import clsx from 'clsx';
import type { SkillRecord, StatisticsSkill } from '../../../scout/types';
import { cellColour, formatRateCell, formatZoneTotal, ZONE_ORDER, zoneColumns, zoneRecordOf } from '../../statsColumns';
import './ZoneTable.css';

interface ZoneRow {
  key: string;
  label: string;
  side: 'H' | 'A';
  record: SkillRecord;
  total?: boolean;
}

/** One skill by the zone its touches started from, home and away row by row, totals last. */
export function ZoneTable({ skill, title, home, away }: { skill: StatisticsSkill; title: string; home: SkillRecord; away: SkillRecord }) {
  const columns = zoneColumns(skill);
  const rows: ZoneRow[] = [
    ...ZONE_ORDER.flatMap((zone): ZoneRow[] => [
      { key: `h${zone}`, label: `Z${zone}`, side: 'H', record: zoneRecordOf(home, zone) },
      { key: `a${zone}`, label: '', side: 'A', record: zoneRecordOf(away, zone) },
    ]),
    { key: 'th', label: 'TOT', side: 'H', record: home, total: true },
    { key: 'ta', label: '', side: 'A', record: away, total: true },
  ];
  return (
    <div className="as-zones">
      <table className="as-zones__table" aria-label={`${title} by zone`}>
        <thead>
          <tr>
            <th scope="col">ZONE</th>
            <th scope="col" aria-label="Side" />
            <th scope="col">TOT</th>
            {columns.map((column) => (
              <th key={column.label} scope="col">
                {column.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr
              key={row.key}
              className={clsx(row.side === 'A' && 'as-zones__away', row.total && 'as-zones__total', row.record.total === 0 && 'as-zones__empty')}
            >
              <th scope="row">{row.label}</th>
              <td className="as-zones__side">{row.side}</td>
              <td>{formatZoneTotal(row.record.total)}</td>
              {columns.map((column) => {
                const value = column.value(row.record);
                return (
                  <td key={column.label} style={{ color: row.record.total === 0 ? undefined : cellColour(column.tone, value) }}>
                    {formatRateCell(value)}
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
