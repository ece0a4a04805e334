import clsx from 'clsx';
import { memo, type KeyboardEvent } from 'react';
import { badgeLetter } from '../../../../core/ui/initials';
import { tableCellColour } from '../../../metrics/colourRules';
import { formatCountWithShare, formatFraction, tableValue } from '../../../metrics/formats';
import type { SkillKey } from '../../../metrics/formulas';
import type { LeaderboardEntry } from '../../api/editionAnalyticsApi';
import { rolePill } from '../../panels/courtRoles';
import { isQualified, metricColumn, positiveColumn, type LeaderboardColumn, type LeaderboardMetric } from '../../leaderboardRules';
// The label's module also brings the jersey, name and role pill sheets this row draws with.
import { jerseyText, labelLines } from '../../panels/PlayerLabel';
import type { BoardTeam } from './boardTeams';
import './LeaderboardRow.css';

/**
 * "5/10 (50.0%)" with the share on a line of its own under the count: the
 * three participation columns then need half the width, so the rates stay in
 * view on a narrower board. The text reads the same.
 */
function countWithShare(part: number, total: number) {
  const text = formatCountWithShare(part, total);
  const split = text.indexOf(' (');
  if (split < 0) return text;
  return (
    <>
      {text.slice(0, split)} <span className="an-board__share">{text.slice(split + 1)}</span>
    </>
  );
}


export interface LeaderboardRowProps {
  entry: LeaderboardEntry;
  columns: readonly LeaderboardColumn[];
  skill: SkillKey;
  metric: LeaderboardMetric;
  team: BoardTeam;
  /** Absent when rows do not open their player. */
  onOpen?: (entry: LeaderboardEntry) => void;
  /** Changes when the user's colour cut-offs do, so the memoised row re-colours. */
  colourRevision: number;
}

/** The team's logo, or the name's first letter, as one tile. */
function teamBadge(team: BoardTeam) {
  const label = team.name?.trim() || 'Logo';
  return team.logo ? (
    <span className="an-board__badge" role="img" aria-label={label} style={team.logo} />
  ) : (
    <span className="an-board__badge" role="img" aria-label={label}>
      {badgeLetter(team.name)}
    </span>
  );
}

/** Badge, jersey, names and role pill as inline boxes in the cell: no flex or grid box to lay out per row. */
function playerCell(entry: LeaderboardEntry, team: BoardTeam) {
  const lines = labelLines({ team, jerseyNumber: entry.player_number, playerName: entry.player_name });
  const jersey = jerseyText(entry.player_number);
  const role = rolePill(entry.role);
  return (
    <td key="player" className="an-board__col--player">
      {teamBadge(team)}
      <span className="an-player-label__jersey" aria-label={`Jersey ${jersey}`}>
        {jersey}
      </span>
      <span className="an-board__names">
        <span className="an-player-label__name">{lines.first}</span>
        {lines.second && <span className="an-player-label__team-name">{lines.second}</span>}
      </span>
      {role && (
        <span className={`an-role an-role--${role.accent}`} title={role.title}>
          {role.text}
        </span>
      )}
    </td>
  );
}

/** A value cell in the colour its column gives the value. */
function rateCell(column: LeaderboardColumn, skill: SkillKey, colourColumn: string, value: number | null) {
  return (
    <td key={column} className={`an-board__col--${column}`} style={{ color: tableCellColour(skill, colourColumn, value) }}>
      {formatFraction(value)}
    </td>
  );
}

type CellData = Pick<LeaderboardRowProps, 'entry' | 'skill' | 'metric' | 'team'>;

/**
 * One cell, built by a plain call rather than as a component: a page of
 * players makes hundreds of cells, and each component is one more piece for
 * React to track.
 */
function cell(column: LeaderboardColumn, { entry, skill, metric, team }: CellData) {
  const className = `an-board__col--${column}`;
  switch (column) {
    case 'rank':
      return (
        <td key={column} className={className}>
          {entry.rank}
        </td>
      );
    case 'player':
      return playerCell(entry, team);
    case 'matches':
      return (
        <td key={column} className={className}>
          {countWithShare(entry.matches, entry.team_matches)}
        </td>
      );
    case 'sets':
      return (
        <td key={column} className={className}>
          {countWithShare(entry.sets_played, entry.team_sets)}
        </td>
      );
    case 'points':
      return (
        <td key={column} className={className}>
          {countWithShare(entry.points_played, entry.team_points)}
        </td>
      );
    case 'total':
      return (
        <td key={column} className={className}>
          {entry.total}
        </td>
      );
    case 'metric':
      return rateCell(column, skill, metricColumn(metric).colourColumn, tableValue(entry, metric));
    case 'adj':
      return (
        <td key={column} className={clsx(className, 'an-board__muted')}>
          {formatFraction(entry.adjusted_efficiency)}
        </td>
      );
    case 'reli':
      return (
        <td key={column} className={className}>
          {entry.reliability && (
            <span className={`an-board__pill an-board__reli--${entry.reliability}`} title={`Sample size: ${entry.reliability}`}>
              {entry.reliability}
            </span>
          )}
        </td>
      );
    case 'qual':
      return (
        <td key={column} className={className}>
          {!isQualified(entry) && <span className="an-board__pill an-board__unqualified">No</span>}
        </td>
      );
    case 'positive': {
      const positive = positiveColumn(skill);
      return rateCell(column, skill, positive.colourColumn, entry[positive.member]);
    }
    case 'error':
      return rateCell(column, skill, 'error_pct', entry.error_pct);
  }
}

/** One ranked player; it renders again only when its own props change. */
export const LeaderboardRow = memo(function LeaderboardRow({ columns, onOpen, colourRevision: _colourRevision, ...data }: LeaderboardRowProps) {
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onOpen?.(data.entry);
    }
  };
  return (
    <tr
      className={clsx('an-board__row', onOpen && 'an-board__row--link')}
      tabIndex={onOpen ? 0 : undefined}
      onClick={onOpen && (() => onOpen(data.entry))}
      onKeyDown={onOpen && onKeyDown}
    >
      {columns.map((column) => cell(column, data))}
    </tr>
  );
});
