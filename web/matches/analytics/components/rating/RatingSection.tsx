import type { UseQueryResult } from '@tanstack/react-query';
import { Award } from 'lucide-react';
import type { ReactNode } from 'react';
import { extractErrorMessage } from '../../../../core/api/errors';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { ErrorState } from '../../../../core/ui/ErrorState';
import { Spinner } from '../../../../core/ui/Spinner';
import { isEditionRefused } from '../../api/editionAnalyticsApi';
import type { PlayerClick } from '../../analyticsViews';
import type { PickableTeam } from '../../teamPickerRules';
import { NoEditionAccess } from '../NoEditionAccess';
import { RatingRows, type RatedRow } from './RatingRows';
import './RatingSection.css';

/** A table of rated players, under its own heading when a rating splits them. */
export interface RatedGroup {
  key: string;
  heading?: ReactNode;
  rows: RatedRow[];
}

export interface RatingTexts {
  heading: string;
  description: string;
  footnote: string;
  emptyText: string;
  /** The rating column's header. */
  valueHeader: string;
}

export interface RatingSectionProps<Entry> {
  texts: RatingTexts;
  query: UseQueryResult<Entry[]>;
  groupsOf(entries: Entry[]): RatedGroup[];
  teams: readonly PickableTeam[];
  onPlayerClick?: PlayerClick;
}

/** One rating: its heading and explanation, its players (or why there are none) and its footnote. */
export function RatingSection<Entry>({ texts, query, groupsOf, teams, onPlayerClick }: RatingSectionProps<Entry>) {
  if (isEditionRefused(query.error)) return <NoEditionAccess />;
  let body: ReactNode;
  if (query.isError) body = <ErrorState message={extractErrorMessage(query.error)} onRetry={() => void query.refetch()} />;
  else if (!query.data) body = <Spinner className="an-rating__spinner" />;
  else if (query.data.length === 0) body = <EmptyState icon={Award} title={texts.emptyText} compact />;
  else {
    body = groupsOf(query.data).map((group) => (
      <div key={group.key} className="an-rating__group">
        {group.heading && <h3 className="an-rating__group-heading">{group.heading}</h3>}
        <RatingRows rows={group.rows} valueHeader={texts.valueHeader} teams={teams} onPlayerClick={onPlayerClick} />
      </div>
    ));
  }
  return (
    <section className="an-rating" aria-label={texts.heading}>
      <h2 className="an-rating__heading">{texts.heading}</h2>
      <p className="an-rating__description">{texts.description}</p>
      {body}
      <p className="an-rating__footnote">{texts.footnote}</p>
    </section>
  );
}
