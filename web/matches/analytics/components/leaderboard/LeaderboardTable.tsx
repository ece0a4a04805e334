import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { Skeleton } from '../../../../core/ui/Skeleton';
import { rowsToFill, useRowsAfterFirstPaint } from '../../../../core/ui/useRowsAfterFirstPaint';
import type { SkillKey } from '../../../metrics/formulas';
import { GlossaryLabel } from '../../../metrics/GlossaryLabel';
import { useThresholdRevision } from '../../../metrics/thresholdStore';
import type { LeaderboardEntry } from '../../api/editionAnalyticsApi';
import type { PlayerClick } from '../../analyticsViews';
import { leaderboardColumns, metricColumn, positiveColumn, type LeaderboardColumn, type LeaderboardMetric } from '../../leaderboardRules';
import type { PickableTeam } from '../../teamPickerRules';
import { teamOf, useBoardTeams } from './boardTeams';
import { LeaderboardRow } from './LeaderboardRow';
import './LeaderboardTable.css';

const SKELETON_ROWS = 8;
// Longer metric headers than "Error %" need the wide ranked column.
const WIDE_HEADER_LENGTH = 7;
// No row is shorter than its team badge and padding.
const SHORTEST_ROW_PX = 36;

export interface LeaderboardTableProps {
  skill: SkillKey;
  metric: LeaderboardMetric;
  /** Null while the page loads. */
  entries: readonly LeaderboardEntry[] | null;
  teams: readonly PickableTeam[];
  onPlayerClick?: PlayerClick;
}

function header(column: LeaderboardColumn, skill: SkillKey, metric: LeaderboardMetric): ReactNode {
  switch (column) {
    case 'rank':
      return '#';
    case 'player':
      return 'Player';
    case 'matches':
      return <GlossaryLabel abbreviation="MTH">Matches</GlossaryLabel>;
    case 'sets':
      return <GlossaryLabel abbreviation="SETS">Sets</GlossaryLabel>;
    case 'points':
      return <GlossaryLabel abbreviation="PTS">Points</GlossaryLabel>;
    case 'total':
      return <GlossaryLabel abbreviation="TOT" />;
    case 'metric': {
      const { header: text, glossary } = metricColumn(metric);
      return glossary ? <GlossaryLabel abbreviation={glossary}>{text}</GlossaryLabel> : text;
    }
    case 'adj':
      return <GlossaryLabel abbreviation="Adj" />;
    case 'reli':
      return <GlossaryLabel abbreviation="Reli" />;
    case 'qual':
      return <GlossaryLabel abbreviation="Qualified">Qual</GlossaryLabel>;
    case 'positive':
      return positiveColumn(skill).header;
    case 'error':
      return 'Err%';
  }
}

/** The width class of a column: the ranked column widens for the long metric names. */
function columnWidth(column: LeaderboardColumn, metric: LeaderboardMetric): string {
  return column === 'metric' && metricColumn(metric).header.length > WIDE_HEADER_LENGTH ? 'metric-wide' : column;
}

/** The ranked players; a row opens its player. */
export function LeaderboardTable({ skill, metric, entries, teams, onPlayerClick }: LeaderboardTableProps) {
  // Colours follow the user's cut-offs as they change; the rows learn of it through a prop.
  const colourRevision = useThresholdRevision();
  const columns = useMemo(() => leaderboardColumns(metric), [metric]);
  const teamsById = useBoardTeams(teams);
  // One handler for every row, whatever the caller passes each render, so memoised rows stay as they are.
  const playerClick = useRef(onPlayerClick);
  useEffect(() => {
    playerClick.current = onPlayerClick;
  });
  const open = useCallback((entry: LeaderboardEntry) => playerClick.current?.(entry.player_number, entry.team_id, entry.player_name), []);
  const onOpen = onPlayerClick ? open : undefined;
  // A page of players shows the rows from its top to the window's bottom
  // first, and the rest a frame later. The table's place is read before this
  // render changes anything, so the engine answers from the last frame's layout.
  const [table, setTable] = useState<HTMLTableElement | null>(null);
  const top = table?.getBoundingClientRect().top ?? 0;
  const drawn = useRowsAfterFirstPaint(entries, entries?.length ?? 0, rowsToFill(window.innerHeight - top, SHORTEST_ROW_PX));
  return (
    <div className="an-board">
      <table ref={setTable} className="an-board__table">
        <colgroup>
          {columns.map((column) => (
            <col key={column} className={`an-board__width--${columnWidth(column, metric)}`} />
          ))}
        </colgroup>
        <thead>
          <tr>
            {columns.map((column) => (
              <th key={column} scope="col" className={`an-board__col--${column}`}>
                {header(column, skill, metric)}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {entries === null
            ? Array.from({ length: SKELETON_ROWS }, (_, row) => (
                <tr key={row} className="an-board__skeleton" data-testid="leaderboard-skeleton">
                  {columns.map((column) => (
                    <td key={column}>
                      <Skeleton className="an-board__skeleton-bar" />
                    </td>
                  ))}
                </tr>
              ))
            : // Rows are keyed by place, not by player: another skill or filter then
              // rewrites the text of the rows already there instead of removing them
              // and building new ones, which costs the desktop web view most.
              entries.slice(0, drawn).map((entry, index) => (
                <LeaderboardRow
                  key={index}
                  entry={entry}
                  columns={columns}
                  skill={skill}
                  metric={metric}
                  team={teamOf(teamsById, entry.team_id)}
                  onOpen={onOpen}
                  colourRevision={colourRevision}
                />
              ))}
        </tbody>
      </table>
    </div>
  );
}
