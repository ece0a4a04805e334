import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { Skeleton } from '../../../core/ui/Skeleton';
import { TogglePills } from '../../../core/ui/TogglePills';
import { SKILL_LABELS, type SkillKey } from '../../metrics/formulas';
import { useThresholdRevision } from '../../metrics/thresholdStore';
import { editionTeamsQuery } from '../api/editionAnalyticsQueries';
import { analyticsEditionMatchesQuery, playerSetStatsQuery } from '../api/playerProfileQueries';
import { editionLine, efficiencyValue, initialSkill, perMatchLines, skillsWithData, skillSums, summaryValues, type ColouredValue } from '../playerProfileRules';
import { PlayerLabel } from './PlayerLabel';
import './PlayerProfileContent.css';

export interface PlayerProfileContentProps {
  editionId: string;
  teamId: string;
  jerseyNumber: number;
  /** The desktop side panel names the edition elsewhere. */
  hideEditionLine?: boolean;
}

const PLACEHOLDER_ROWS = 4;
const COLUMNS = ['Date', 'Opponent', 'Score', 'H/A', 'TOT', 'EFF'] as const;

function Figure({ value }: { value: ColouredValue }) {
  return (
    <div className="an-profile__figure">
      <span className="an-profile__figure-label">{value.label}</span>
      <span className="an-profile__figure-value" style={value.colour ? { color: value.colour } : undefined}>
        {value.text}
      </span>
    </div>
  );
}

/** One player's statistics over an edition: a skill at a time, summed and then match by match. */
export function PlayerProfileContent({ editionId, teamId, jerseyNumber, hideEditionLine = false }: PlayerProfileContentProps) {
  const client = useApiClient();
  useThresholdRevision();
  const stats = useQuery(playerSetStatsQuery({ editionId, teamId, jerseyNumber }, client));
  const matches = useQuery(analyticsEditionMatchesQuery(editionId, client));
  const teams = useQuery(editionTeamsQuery(editionId, client));
  const [chosen, setChosen] = useState<SkillKey | null>(null);

  const rows = stats.data?.rows ?? [];
  const skill = chosen ?? initialSkill(rows);
  const skills = skillsWithData(rows);
  const sums = skillSums(rows, skill);
  const team = teams.data?.find((entry) => entry.id === teamId);
  const lines = perMatchLines(rows, skill, matches.data ?? [], teamId);

  return (
    <div className="an-profile">
      <header className="an-profile__header">
        <PlayerLabel jerseyNumber={jerseyNumber} playerName={stats.data?.player_name} role={stats.data?.role} />
        {team?.name && <p className="an-profile__team">{team.name}</p>}
      </header>
      {skills.length > 0 && (
        <TogglePills<SkillKey>
          label="Skill"
          className="an-profile__skills"
          value={skill}
          onValueChange={setChosen}
          options={skills.map((value) => ({ value, label: SKILL_LABELS[value] }))}
        />
      )}
      {stats.isLoading ? (
        <div className="an-profile__loading" aria-label="Loading player statistics">
          {Array.from({ length: PLACEHOLDER_ROWS }, (_, index) => (
            <Skeleton key={index} className="an-profile__placeholder" />
          ))}
        </div>
      ) : sums.total === 0 ? (
        <p className="an-profile__empty">No data for this skill.</p>
      ) : (
        <>
          <section className="an-profile__summary" aria-label="Summary">
            {!hideEditionLine && <p className="an-profile__edition">{editionLine(sums)}</p>}
            <div className="an-profile__figures">
              <Figure value={efficiencyValue(skill, sums)} />
              {summaryValues(skill, sums).map((value) => (
                <Figure key={value.label} value={value} />
              ))}
            </div>
          </section>
          <section className="an-profile__matches" aria-label="Per Match">
            <h4 className="an-profile__heading">Per Match</h4>
            <table className="an-profile__table">
              <thead>
                <tr>
                  {COLUMNS.map((column) => (
                    <th key={column} scope="col">
                      {column}
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {lines.map((line) => (
                  <tr key={line.key}>
                    <td>{line.date}</td>
                    <td className="an-profile__opponent" title={line.opponent}>
                      {line.opponent}
                    </td>
                    <td>{line.score}</td>
                    <td>{line.venue}</td>
                    <td>{line.total}</td>
                    <td style={{ color: line.efficiency.colour }}>{line.efficiency.text}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </section>
        </>
      )}
    </div>
  );
}
