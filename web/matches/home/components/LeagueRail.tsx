import clsx from 'clsx';
import { Compass, Lock, LockKeyhole } from 'lucide-react';
import { Fragment, useMemo } from 'react';
import { Skeleton } from '../../../core/ui/Skeleton';
import { useLoadableImage } from '../../../core/ui/useLoadableImage';
import type { League } from '../../../teams/competitions/types';
import { leagueHue, RAIL_GROUPS, railGroups, railInitials, railItemTitle, railLogoUrl } from '../leagueRail';
import { useLeagueVisibility } from '../stores/railPrefsStore';
import './LeagueRail.css';

const SKELETON_ITEMS = 5;

export interface LeagueRailProps {
  leagues: readonly League[] | undefined;
  loading: boolean;
  selectedLeagueId: string | null;
  /** Leagues where somebody's video upload is running. */
  uploadingLeagueIds: ReadonlySet<string>;
  onSelectLeague(league: League): void;
  onBrowse(): void;
  /** The private matches entry, for users who may see them. */
  privateEntry?: { active: boolean; onSelect(): void };
}

function RailLogo({ league, initials }: { league: League; initials: string }) {
  const image = useLoadableImage(railLogoUrl(league.logo_url));
  if (image.src) return <img className="home-rail__logo" src={image.src} alt="" onError={image.onError} draggable={false} />;
  const hue = leagueHue(league.id);
  return (
    <span
      className="home-rail__initials"
      style={{ background: `hsl(${hue} 55% var(--logo-fill-lightness))`, color: `hsl(${hue} 80% var(--logo-text-lightness))` }}
    >
      {initials}
    </span>
  );
}

/** The narrow home's column of leagues: public ones, the user's own, then locked ones. */
export function LeagueRail(props: LeagueRailProps) {
  const { leagues, loading, selectedLeagueId, uploadingLeagueIds, onSelectLeague, onBrowse, privateEntry } = props;
  const isVisible = useLeagueVisibility();
  const groups = useMemo(() => railGroups(leagues ?? [], isVisible), [leagues, isVisible]);
  const shown = RAIL_GROUPS.filter((group) => groups[group].length > 0);
  const initials = useMemo(() => railInitials(RAIL_GROUPS.flatMap((group) => groups[group])), [groups]);

  return (
    <nav className="home-rail" aria-label="Leagues">
      {privateEntry && (
        <>
          <button
            type="button"
            className={clsx('home-rail__item', privateEntry.active && 'home-rail__item--active')}
            aria-pressed={privateEntry.active}
            aria-label="Private matches"
            title="Private matches"
            onClick={privateEntry.onSelect}
          >
            <span className="home-rail__initials home-rail__initials--private">
              <LockKeyhole size={18} aria-hidden="true" />
            </span>
          </button>
          <hr className="home-rail__divider" />
        </>
      )}
      {loading ? (
        Array.from({ length: SKELETON_ITEMS }, (_, index) => <Skeleton key={index} className="home-rail__skeleton" />)
      ) : shown.length === 0 ? (
        <p className="home-rail__empty">No leagues</p>
      ) : (
        shown.map((group, index) => (
          <Fragment key={group}>
            {index > 0 && <hr className="home-rail__divider" />}
            {groups[group].map((league) => {
              const locked = group === 'locked';
              const title = railItemTitle(league, locked);
              const active = !privateEntry?.active && league.id === selectedLeagueId;
              return (
                <button
                  key={league.id}
                  type="button"
                  className={clsx('home-rail__item', active && 'home-rail__item--active', locked && 'home-rail__item--locked')}
                  aria-pressed={active}
                  aria-label={title}
                  title={title}
                  onClick={() => onSelectLeague(league)}
                >
                  <RailLogo league={league} initials={initials.get(league.id) ?? ''} />
                  {locked && (
                    <span className="home-rail__lock" aria-hidden="true">
                      <Lock size={10} />
                    </span>
                  )}
                  {uploadingLeagueIds.has(league.id) && (
                    <span className="home-rail__dot" title="A video is uploading in this league" />
                  )}
                </button>
              );
            })}
          </Fragment>
        ))
      )}
      <button type="button" className="home-rail__browse" aria-label="Browse leagues" title="Browse leagues" onClick={onBrowse}>
        <Compass size={18} aria-hidden="true" />
      </button>
    </nav>
  );
}
