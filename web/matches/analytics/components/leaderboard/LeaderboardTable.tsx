import clsx from 'clsx';
import type { KeyboardEvent, ReactNode } from 'react';
import { Skeleton } from '../../../../core/ui/Skeleton';
import { tableCellColour } from '../../../metrics/colourRules';
import { formatCountWithShare, formatFraction, tableValue } from '../../../metrics/formats';
import type { SkillKey } from '../../../metrics/formulas';
import { useThresholdRevision } from '../../../metrics/thresholdStore';
import type { LeaderboardEntry } from '../../api/editionAnalyticsApi';
import type { PlayerClick } from '../../analyticsViews';
import {
  isQualified,
  leaderboardColumns,
  metricColumn,
  positiveColumn,
  type LeaderboardColumn,
  type LeaderboardMetric,
} from '../../leaderboardRules';
import { PlayerLabel } from '../../panels/PlayerLabel';
import type { PickableTeam } from '../../teamPickerRules';
import { GlossaryTerm } from '../GlossaryTerm';
import './LeaderboardTable.css';

const SKELETON_ROWS = 8;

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
      return <GlossaryTerm abbreviation="MTH">Matches</GlossaryTerm>;
    case 'sets':
      return <GlossaryTerm abbreviation="SETS">Sets</GlossaryTerm>;
    case 'points':
      return <GlossaryTerm abbreviation="PTS">Points</GlossaryTerm>;
    case 'total':
      return <GlossaryTerm abbreviation="TOT" />;
    case 'metric': {
      const { header: text, glossary } = metricColumn(metric);
      return glossary ? <GlossaryTerm abbreviation={glossary}>{text}</GlossaryTerm> : text;
    }
    case 'adj':
      return <GlossaryTerm abbreviation="Adj" />;
    case 'reli':
      return <GlossaryTerm abbreviation="Reli" />;
    case 'qual':
      return <GlossaryTerm abbreviation="Qualified">Qual</GlossaryTerm>;
    case 'positive':
      return positiveColumn(skill).header;
    case 'error':
      return 'Err%';
  }
}

function Rate({ skill, column, value }: { skill: SkillKey; column: string; value: number | null }) {
  return <span style={{ color: tableCellColour(skill, column, value) }}>{formatFraction(value)}</span>;
}

function cell(column: LeaderboardColumn, entry: LeaderboardEntry, props: LeaderboardTableProps): ReactNode {
  const { skill, metric, teams } = props;
  switch (column) {
    case 'rank':
      return entry.rank;
    case 'player': {
      const team = teams.find((candidate) => candidate.id === entry.team_id);
      return <PlayerLabel team={team ?? { id: entry.team_id }} jerseyNumber={entry.player_number} playerName={entry.player_name} role={entry.role} showTeamFallbackLetter />;
    }
    case 'matches':
      return formatCountWithShare(entry.matches, entry.team_matches);
    case 'sets':
      return formatCountWithShare(entry.sets_played, entry.team_sets);
    case 'points':
      return formatCountWithShare(entry.points_played, entry.team_points);
    case 'total':
      return entry.total;
    case 'metric':
      return <Rate skill={skill} column={metricColumn(metric).colourColumn} value={tableValue(entry, metric)} />;
    case 'adj':
      return <span className="an-board__muted">{formatFraction(entry.adjusted_efficiency)}</span>;
    case 'reli':
      return entry.reliability ? (
        <span className={`an-board__reli an-board__reli--${entry.reliability}`} title={`Sample size: ${entry.reliability}`}>
          {entry.reliability}
        </span>
      ) : null;
    case 'qual':
      return isQualified(entry) ? null : <span className="an-board__unqualified">No</span>;
    case 'positive': {
      const positive = positiveColumn(skill);
      return <Rate skill={skill} column={positive.colourColumn} value={entry[positive.member]} />;
    }
    case 'error':
      return <Rate skill={skill} column="error_pct" value={entry.error_pct} />;
  }
}

/** The ranked players; a row opens its player. */
export function LeaderboardTable(props: LeaderboardTableProps) {
  // Colours follow the user's cut-offs as they change.
  useThresholdRevision();
  const { skill, metric, entries, onPlayerClick } = props;
  const columns = leaderboardColumns(metric);
  const open = (entry: LeaderboardEntry) => onPlayerClick?.(entry.player_number, entry.team_id, entry.player_name);
  const onKey = (event: KeyboardEvent, entry: LeaderboardEntry) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      open(entry);
    }
  };
  return (
    <div className="an-board">
      <table className="an-board__table">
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
            : entries.map((entry) => (
                <tr
                  key={`${entry.team_id}-${entry.player_number}`}
                  className={clsx('an-board__row', onPlayerClick && 'an-board__row--link')}
                  tabIndex={onPlayerClick ? 0 : undefined}
                  onClick={() => open(entry)}
                  onKeyDown={(event) => onKey(event, entry)}
                >
                  {columns.map((column) => (
                    <td key={column} className={`an-board__col--${column}`}>
                      {cell(column, entry, props)}
                    </td>
                  ))}
                </tr>
              ))}
        </tbody>
      </table>
    </div>
  );
}
