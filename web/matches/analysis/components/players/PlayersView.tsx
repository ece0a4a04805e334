import { useState } from 'react';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { Spinner } from '../../../../core/ui/Spinner';
import { TogglePills } from '../../../../core/ui/TogglePills';
import type { DecoratedMatch } from '../../../catalogue/types';
import { ALL_SKILLS, type SkillFilter } from '../../../metrics/formulas';
import { teamNameOf } from '../../../player/teamNames';
import { useScoutPreview, useScoutSummary } from '../../../scout/hooks/useScoutQueries';
import type { Side } from '../../../scout/types';
import { PlayerRow } from './PlayerRow';
import { rankPlayers, SKILL_OPTIONS, SORT_EXPLANATIONS, SORT_NAMES, SORT_OPTIONS, type SortKey } from './playerRanking';
import { usePlayerStatsSource } from './usePlayerStatsSource';
import './PlayersView.css';

export const LIVE_BANNER =
  'Computed live from the scout file — aggregation hasn\'t run for this match yet, so these numbers aren\'t in Edition Analytics.';

const SIDE_LABELS: Record<Side, string> = { home: 'Home', away: 'Away' };

export interface PlayersViewProps {
  match: DecoratedMatch;
  /** The chosen scout file, null for the primary. */
  scoutId: string | null;
  onOpenPlayer(player: { jersey: number; teamId: string }): void;
}

/** The players of one side ranked by points or one of the three scores, with their skill lines. */
export function PlayersView({ match, scoutId, onOpenPlayer }: PlayersViewProps) {
  const [side, setSide] = useState<Side>('home');
  const [skill, setSkill] = useState<SkillFilter>(ALL_SKILLS);
  const [sort, setSort] = useState<SortKey>('points');
  const source = usePlayerStatsSource(match, scoutId);
  const summary = useScoutSummary(match.id, scoutId, match.json_status).data;
  const preview = useScoutPreview(match.id, scoutId, match.json_status).data;

  if (source.loading) {
    return (
      <div className="ap-view__loading">
        <Spinner />
      </div>
    );
  }

  const ranked = rankPlayers(source.players, source.teamIds[side], skill, sort);
  return (
    <div className="ap-view">
      {source.live && (
        <p className="ap-view__banner" role="note">
          {LIVE_BANNER}
        </p>
      )}
      <div className="ap-view__controls">
        <TogglePills<Side>
          label="Team"
          className="ap-view__teams"
          value={side}
          onValueChange={setSide}
          options={(['home', 'away'] as const).map((team) => ({ value: team, label: `${SIDE_LABELS[team]} · ${teamNameOf(team, match, summary, preview)}` }))}
        />
        <TogglePills<SkillFilter> label="Skill" className="ap-view__switch" value={skill} onValueChange={setSkill} options={SKILL_OPTIONS} />
        <TogglePills<SortKey> label="Rank by" className="ap-view__switch" value={sort} onValueChange={setSort} options={SORT_OPTIONS} />
        <p className="ap-view__explanation">{SORT_EXPLANATIONS[sort]}</p>
      </div>
      {ranked.length === 0 ? (
        <EmptyState compact title="No player stats available" description="Stats are computed after scout data is processed." />
      ) : (
        <section className="ap-view__list" aria-label="Players">
          <p className="ap-view__header">
            {ranked.length} {ranked.length === 1 ? 'player' : 'players'} · ranked by {SORT_NAMES[sort]}
          </p>
          <ol className="ap-view__rows">
            {ranked.map(({ rank, player }) => (
              <PlayerRow
                key={`${player.team_id}:${player.player_number}`}
                rank={rank}
                player={player}
                skill={skill}
                onOpen={() => onOpenPlayer({ jersey: player.player_number, teamId: player.team_id })}
              />
            ))}
          </ol>
        </section>
      )}
    </div>
  );
}
