import type { UseQueryResult } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { extractErrorMessage } from '../../../../core/api/errors';
import { ErrorState } from '../../../../core/ui/ErrorState';
import { Spinner } from '../../../../core/ui/Spinner';
import './QueryContent.css';

/** Team answers once they are all there: a spinner while any loads, the first failure with a retry. */
export function QueriesContent<T>({ queries, children }: { queries: readonly UseQueryResult<T>[]; children: (data: T[]) => ReactNode }) {
  const failed = queries.find((query) => query.isError);
  if (failed) {
    return (
      <ErrorState
        message={extractErrorMessage(failed.error, "Could not load this team's analytics.")}
        onRetry={() => void failed.refetch()}
        retrying={failed.isFetching}
      />
    );
  }
  if (queries.some((query) => query.isPending)) {
    return (
      <div className="analytics-query-loading">
        <Spinner />
      </div>
    );
  }
  return <>{children(queries.map((query) => query.data as T))}</>;
}

/** One team answer once it is there. */
export function QueryContent<T>({ query, children }: { query: UseQueryResult<T>; children: (data: T) => ReactNode }) {
  return <QueriesContent queries={[query]}>{([data]) => children(data as T)}</QueriesContent>;
}
