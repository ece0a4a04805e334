import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { useApiClient } from '../../../../core/api/apiClientContext';
import { TogglePills } from '../../../../core/ui/TogglePills';
import { COLOUR_RULES } from '../../../metrics/colourRules';
import { colour } from '../../../metrics/judge';
import { useThresholdRevision } from '../../../metrics/thresholdStore';
import type { PcaEntry, PpsEntry, SpiEntry } from '../../api/editionAnalyticsApi';
import { pcaQuery, ppsQuery, spiQuery } from '../../api/editionAnalyticsQueries';
import type { PlayerClick } from '../../analyticsViews';
import { usePickableTeams } from '../../hooks/usePickableTeams';
import { CourtRolePill } from '../../panels/CourtRolePill';
import { COURT_ROLES, isCourtRole } from '../../panels/courtRoles';
import { pcaChips, pcaTotal, ppsGroups } from '../../ratingRules';
import { RatingSection, type RatedGroup, type RatingTexts } from './RatingSection';
import './RatingView.css';

type Rating = 'pca' | 'pps' | 'spi';

const RATINGS = [
  { value: 'pca', label: 'PCA' },
  { value: 'pps', label: 'PPS' },
  { value: 'spi', label: 'SPI' },
] as const;

const PCA_TEXTS: RatingTexts = {
  heading: 'Point Creation Action',
  description:
    'Credit for the players who create points — the kill, plus the set and first touch that set it up, aces and blocks. Our headline metric. Beta.',
  footnote:
    'TOT = K+SET+1T+ACE+BLK. Chips are those counts (K = kills, SET = set assists, 1T = first touch, ACE = aces, BLK = blocks). PCA is their weighted sum (kill 0.7 · set 0.2 · first-touch 0.1 · ace/block 1.0). Court role is the coloured pill. Beta weights — see the Guide tab.',
  emptyText: "No point-creation data yet — re-aggregate the edition's matches to populate it.",
  valueHeader: 'PCA',
};

const PPS_TEXTS: RatingTexts = {
  heading: 'Player Performance Score',
  description:
    'Ranked within role — not a single best-player list. Field is leftover when OH/MB/OPP could not be inferred. Until re-aggregation, everyone except setter/libero stays Field. Beta.',
  footnote: 'TOT = counted actions. Compare within a section, not across. Weights: Guide tab.',
  emptyText: "No rated players yet — re-aggregate the edition's matches to populate ratings.",
  valueHeader: 'PPS',
};

const SPI_TEXTS: RatingTexts = {
  heading: 'Serve Pressure Index',
  description: "How much each server disrupts the opponent's reception (0–100) — not just aces. Beta.",
  footnote:
    'TOT = graded serves (aces + in-play). Excludes service errors. Court role is the coloured pill. Default pressure weights (beta) — tunable. See the Guide tab.',
  emptyText: 'No qualifying servers yet — needs at least 15 graded serves per player (re-aggregate, or add more matches).',
  valueHeader: 'SPI',
};

function pcaGroups(entries: PcaEntry[]): RatedGroup[] {
  const rows = entries.map((entry) => ({
    number: entry.rank,
    player: entry,
    extra: (
      <span className="an-rating-chips">
        {pcaChips(entry).map((chip) => (
          <span key={chip.label} className="an-rating-chip">
            {chip.label} {chip.count}
          </span>
        ))}
      </span>
    ),
    total: pcaTotal(entry),
    value: entry.pca.toFixed(1),
  }));
  return [{ key: 'all', rows }];
}

/** A known role's pill and name; the field and any other role as text. */
function RoleHeading({ role }: { role: string }) {
  if (role === 'field' || !isCourtRole(role)) return <>{role === 'field' ? COURT_ROLES.field.title : role}</>;
  return (
    <>
      <CourtRolePill role={role} /> {COURT_ROLES[role].title}
    </>
  );
}

function ppsRatedGroups(entries: PpsEntry[]): RatedGroup[] {
  return ppsGroups(entries).map((group) => ({
    key: group.role,
    heading: <RoleHeading role={group.role} />,
    rows: group.rows.map(({ number, entry }) => ({
      number,
      player: entry,
      total: entry.total,
      value: <span style={{ color: colour(COLOUR_RULES.playerScore, entry.pps) }}>{Math.round(entry.pps)}</span>,
    })),
  }));
}

function spiGroups(entries: SpiEntry[]): RatedGroup[] {
  const rows = entries.map((entry) => ({
    number: entry.rank,
    player: entry,
    total: <span title={`${entry.aces} aces`}>{entry.serves}</span>,
    value: <span style={{ color: colour(COLOUR_RULES.servePressure, entry.spi) }}>{Math.round(entry.spi)}</span>,
  }));
  return [{ key: 'all', rows }];
}

/** The three player ratings, one at a time; only the shown one is asked for. */
export function RatingView({ editionId, onPlayerClick }: { editionId: string; onPlayerClick?: PlayerClick }) {
  const client = useApiClient();
  const [rating, setRating] = useState<Rating>('pca');
  const { editionTeams } = usePickableTeams(editionId);
  // Colours follow the user's cut-offs as they change.
  useThresholdRevision();
  const pca = useQuery({ ...pcaQuery(editionId, client), enabled: rating === 'pca' });
  const pps = useQuery({ ...ppsQuery(editionId, client), enabled: rating === 'pps' });
  const spi = useQuery({ ...spiQuery(editionId, client), enabled: rating === 'spi' });
  const shared = { teams: editionTeams, onPlayerClick };
  return (
    <div className="an-ratings">
      <TogglePills<Rating> label="Rating" value={rating} options={RATINGS} onValueChange={setRating} />
      {rating === 'pca' && <RatingSection texts={PCA_TEXTS} query={pca} groupsOf={pcaGroups} {...shared} />}
      {rating === 'pps' && <RatingSection texts={PPS_TEXTS} query={pps} groupsOf={ppsRatedGroups} {...shared} />}
      {rating === 'spi' && <RatingSection texts={SPI_TEXTS} query={spi} groupsOf={spiGroups} {...shared} />}
    </div>
  );
}
