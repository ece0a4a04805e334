import clsx from 'clsx';
import type { ReactNode } from 'react';
import { CircleAlert, Download, FileSpreadsheet, Upload, Video } from 'lucide-react';
import { CountryFlag } from '../../../core/ui/CountryFlag';
import { ProgressBar } from '../../../core/ui/ProgressBar';
import { TeamLogo } from '../../../core/ui/TeamLogo';
import { healthFlags } from '../../catalogue/health';
import { formatDateLine, matchTitle } from '../../catalogue/labels';
import type { DecoratedMatch } from '../../catalogue/types';
import type { ScoutSummarySet } from '../../scout/types';
import type { MatchTransfer } from '../matchTransfer';
import './MatchCard.css';

export const NOT_AGGREGATED_TITLE =
  'A scout file is attached but analytics never ran for this match — usually an unresolved team name.';
export const NEEDS_ATTENTION_TITLE =
  'At least one scout file does not match this fixture, or its team names could not be resolved.';

export interface MatchCardProps {
  match: DecoratedMatch;
  transfer: MatchTransfer | null;
  onOpen(match: DecoratedMatch): void;
}

function IconWithTitle({ title, className, children }: { title: string; className?: string; children: ReactNode }) {
  return (
    <span className={className} role="img" aria-label={title} title={title}>
      {children}
    </span>
  );
}

function AttentionIcon({ match }: { match: DecoratedMatch }) {
  const flags = healthFlags(match);
  const [title, tone] = flags.includes('not-aggregated')
    ? [NOT_AGGREGATED_TITLE, 'red']
    : flags.includes('needs-attention')
      ? [NEEDS_ATTENTION_TITLE, 'amber']
      : [null, null];
  if (!title) return null;
  return (
    <IconWithTitle title={title} className={`match-card__attention match-card__attention--${tone}`}>
      <CircleAlert size={15} aria-hidden="true" />
    </IconWithTitle>
  );
}

interface TeamRowProps {
  name: string;
  logo: string | null | undefined;
  countryCode: string | null | undefined;
  points: (number | undefined)[];
  sets: number | undefined;
}

function TeamRow({ name, logo, countryCode, points, sets }: TeamRowProps) {
  return (
    <span className="match-card__team">
      <TeamLogo src={logo} name={name} countryCode={countryCode} size={24} />
      <span className="match-card__team-name">{name}</span>
      {countryCode && <CountryFlag code={countryCode} size={12} />}
      <span className="match-card__points">
        {points.map((point, index) => (
          <span key={index} className="match-card__point">
            {point ?? '–'}
          </span>
        ))}
      </span>
      {sets !== undefined && <span className="match-card__sets-won">{sets}</span>}
    </span>
  );
}

const TRANSFER_ICONS = { 'own-upload': Upload, 'own-download': Download, 'other-upload': Upload } as const;

/** One match of a list: when, whether it has video and scout data, the teams and the score. */
export function MatchCard({ match, transfer, onOpen }: MatchCardProps) {
  const sets: ScoutSummarySet[] = match.scout_summary?.sets ?? [];
  const setScore = match.scout_summary?.set_score;
  const hasVideo = Boolean(match.video_url);
  const scouted = match.json_status === 'available';
  const awayName = match.is_private ? match.opponent_name || match.away_team_name || '—' : match.away_team_name;
  const TransferIcon = transfer ? TRANSFER_ICONS[transfer.kind] : null;
  return (
    <article className="match-card">
      <button type="button" className="match-card__open" aria-label={matchTitle(match)} onClick={() => onOpen(match)}>
        <span className="match-card__head">
          <span className="match-card__date">{formatDateLine(match, '|')}</span>
          {match.round && <span className="match-card__round">{match.round}</span>}
          <span className="match-card__icons">
            <AttentionIcon match={match} />
            <IconWithTitle
              title={hasVideo ? 'Video available' : 'No video'}
              className={clsx('match-card__icon', hasVideo && 'match-card__icon--lit')}
            >
              <Video size={15} aria-hidden="true" />
            </IconWithTitle>
            <IconWithTitle
              title={scouted ? 'Scout data available' : 'No scout data'}
              className={clsx('match-card__icon', scouted && 'match-card__icon--lit')}
            >
              <FileSpreadsheet size={15} aria-hidden="true" />
            </IconWithTitle>
          </span>
        </span>
        <span className="match-card__teams">
          <TeamRow
            name={match.home_team_name}
            logo={match.home_team_logo}
            countryCode={match.home_team_country_code}
            points={sets.map((set) => set.score?.[0])}
            sets={setScore?.[0]}
          />
          <TeamRow
            name={awayName}
            logo={match.away_team_logo}
            countryCode={match.away_team_country_code}
            points={sets.map((set) => set.score?.[1])}
            sets={setScore?.[1]}
          />
        </span>
        {transfer && TransferIcon && (
          <span className="match-card__progress">
            <TransferIcon size={13} aria-hidden="true" />
            <span className="match-card__progress-label">{transfer.label}</span>
            <span className="match-card__progress-percent">{Math.round(transfer.percentage)}%</span>
            <ProgressBar value={transfer.percentage} label={transfer.label} className="match-card__progress-bar" />
          </span>
        )}
      </button>
    </article>
  );
}
