import type { UseQueryResult } from '@tanstack/react-query';
import { Award } from 'lucide-react';
import type { ReactNode } from 'react';
import { extractErrorMessage } from '../../../../core/api/errors';
import { EmptyState } from '../../../../core/ui/EmptyState';
import { ErrorState } from '../../../../core/ui/ErrorState';
import { Spinner } from '../../../../core/ui/Spinner';
import { isEditionRefused } from '../../api/editionAnalyticsApi';
import { NoEditionAccess } from '../NoEditionAccess';
import './RatingSection.css';

export interface RatingSectionProps<Entry> {
  heading: string;
  description: string;
  footnote: string;
  emptyText: string;
  query: UseQueryResult<Entry[]>;
  children(entries: Entry[]): ReactNode;
}

/** One rating: its heading and explanation, its players (or why there are none) and its footnote. */
export function RatingSection<Entry>({ heading, description, footnote, emptyText, query, children }: RatingSectionProps<Entry>) {
  if (isEditionRefused(query.error)) return <NoEditionAccess />;
  let body: ReactNode;
  if (query.isError) body = <ErrorState message={extractErrorMessage(query.error)} onRetry={() => void query.refetch()} />;
  else if (!query.data) body = <Spinner className="an-rating__spinner" />;
  else if (query.data.length === 0) body = <EmptyState icon={Award} title={emptyText} compact />;
  else body = children(query.data);
  return (
    <section className="an-rating" aria-label={heading}>
      <h2 className="an-rating__heading">{heading}</h2>
      <p className="an-rating__description">{description}</p>
      {body}
      <p className="an-rating__footnote">{footnote}</p>
    </section>
  );
}
