import { useState } from 'react';
import { Card, CardHeader } from '../../../../core/ui/Card';
import { EmptyState } from '../../../../core/ui/EmptyState';
import type { DecoratedMatch, ScoutFile } from '../../../catalogue/types';
import type { TeamNames } from '../../../player/teamNames';
import type { MatchStatistics, ScoutPreview } from '../../../scout/types';
import { PlayerDrawer } from '../../../analytics/panels/PlayerDrawer';
import { efficiencyRows, keyRateRows } from '../../overviewRows';
import { SubViewFrame } from '../panel/SubViewFrame';
import { PlayersView } from '../players/PlayersView';
import { hasRotations, RotationStats } from '../stats/RotationStats';
import { TeamPanels } from '../stats/TeamPanels';
// The rotation and team panels take their section headings from the statistics view's sheet.
import '../stats/StatsView.css';
import { efficiencyFigures, rateFigures } from './figureRows';
import { ScoutFileCard } from './ScoutFileCard';
import { SideRows, type SideRow } from './SideRows';
import './OverviewStats.css';

export interface OverviewStatsProps {
  match: DecoratedMatch;
  file: ScoutFile | undefined;
  /** The scout file the data comes from, null for the primary. */
  scoutId: string | null;
  stats: MatchStatistics | null | undefined;
  preview: ScoutPreview | null | undefined;
  names: TeamNames;
}

function FigureCard({ title, names, rows }: { title: string; names: TeamNames; rows: readonly SideRow[] }) {
  return (
    <Card className="mo-stats__card" role="region" aria-label={title}>
      <CardHeader title={title} />
      <div className="mo-stats__card-body">
        <SideRows label={title} names={names} rows={rows} />
      </div>
    </Card>
  );
}

/** The match at a glance: the scout file, the key rates and efficiencies, the team sections and the players. */
export function OverviewStats({ match, file, scoutId, stats, preview, names }: OverviewStatsProps) {
  const [player, setPlayer] = useState<{ jersey: number; teamId: string } | null>(null);

  if (!stats) return <EmptyState compact title="No scout data available" />;
  if (player) {
    return (
      <SubViewFrame title="Player" onBack={() => setPlayer(null)}>
        <PlayerDrawer jerseyNumber={player.jersey} teamId={player.teamId} editionId={match.edition_id} />
      </SubViewFrame>
    );
  }

  const { home, away } = stats;
  return (
    <div className="mo-stats">
      <ScoutFileCard match={match} file={file} preview={preview} />
      <div className="mo-stats__figures">
        <FigureCard title="Key Rates" names={names} rows={rateFigures(keyRateRows(home, away))} />
        <FigureCard title="Efficiency" names={names} rows={efficiencyFigures(efficiencyRows(home, away))} />
      </div>
      <div className="as-view mo-stats__sections">
        {(hasRotations(home) || hasRotations(away)) && <RotationStats home={home} away={away} />}
        <TeamPanels home={home} away={away} names={names} />
      </div>
      {/* The players view names its own list "Players"; this block only heads it. */}
      <div className="mo-stats__players">
        <h3 className="as-view__heading">Players</h3>
        <PlayersView match={match} scoutId={scoutId} onOpenPlayer={setPlayer} />
      </div>
    </div>
  );
}
