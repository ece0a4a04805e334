import { useQuery } from '@tanstack/react-query';
import { EllipsisVertical, LockKeyhole, Pencil, Plus, Trash2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { Button } from '../../../core/ui/Button';
import { DeleteConfirmDialog } from '../../../core/ui/DeleteConfirmDialog';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from '../../../core/ui/DropdownMenu';
import { EmptyState } from '../../../core/ui/EmptyState';
import { ErrorState } from '../../../core/ui/ErrorState';
import { Skeleton } from '../../../core/ui/Skeleton';
import { usePrivateMatchMutations } from '../../catalogue/api/matchMutations';
import { privateMatchesQuery } from '../../catalogue/api/matchQueries';
import { matchTitle } from '../../catalogue/labels';
import type { DecoratedMatch } from '../../catalogue/types';
import { useOpenMatch } from '../hooks/useOpenMatch';
import { useTransferSources } from '../hooks/useTransferSources';
import { sortMatchesByDate } from '../matchFilters';
import { matchTransfer } from '../matchTransfer';
import { MatchCard } from './MatchCard';
import { PrivateMatchDialog } from './PrivateMatchDialog';
import '../../../core/ui/iconButton.css';
import './PrivateMatches.css';

type DialogState = { kind: 'closed' } | { kind: 'form'; match: DecoratedMatch | null } | { kind: 'delete'; match: DecoratedMatch };

/** The user's own matches outside any league, with their create, edit and delete actions. */
export function PrivateMatches() {
  const client = useApiClient();
  const query = useQuery(privateMatchesQuery(client));
  const { remove } = usePrivateMatchMutations();
  const openMatch = useOpenMatch();
  const transferSources = useTransferSources();
  const [dialog, setDialog] = useState<DialogState>({ kind: 'closed' });
  const matches = useMemo(() => sortMatchesByDate(query.data ?? [], 'newest'), [query.data]);
  const close = () => setDialog({ kind: 'closed' });

  let body;
  if (query.isPending) {
    body = (
      <div className="home-list__items" aria-busy="true">
        <Skeleton className="home-list__skeleton" />
        <Skeleton className="home-list__skeleton" />
      </div>
    );
  } else if (query.data === undefined) {
    body = <ErrorState onRetry={() => void query.refetch()} retrying={query.isFetching} />;
  } else if (matches.length === 0) {
    body = <EmptyState icon={LockKeyhole} title="No private matches yet." />;
  } else {
    body = (
      <div className="home-list__items">
        {matches.map((match) => (
          <div key={match.id} className="private-match">
            <MatchCard match={match} transfer={matchTransfer(match.id, transferSources)} onOpen={openMatch} />
            <DropdownMenu>
              <DropdownMenuTrigger asChild>
                <button type="button" className="ui-icon-button private-match__menu" aria-label={`Actions for ${matchTitle(match)}`}>
                  <EllipsisVertical size={16} aria-hidden="true" />
                </button>
              </DropdownMenuTrigger>
              <DropdownMenuContent align="end">
                <DropdownMenuItem icon={<Pencil size={14} />} onSelect={() => setDialog({ kind: 'form', match })}>
                  Edit
                </DropdownMenuItem>
                <DropdownMenuItem icon={<Trash2 size={14} />} tone="destructive" onSelect={() => setDialog({ kind: 'delete', match })}>
                  Delete
                </DropdownMenuItem>
              </DropdownMenuContent>
            </DropdownMenu>
          </div>
        ))}
      </div>
    );
  }

  const deleting = dialog.kind === 'delete' ? dialog.match : null;

  return (
    <section className="home-list" aria-label="Private matches">
      <header className="home-list__header">
        <div className="home-list__title">
          <LockKeyhole size={18} aria-hidden="true" />
          <h2>Private Environment</h2>
        </div>
        <div className="home-list__actions">
          <Button size="sm" onClick={() => setDialog({ kind: 'form', match: null })}>
            <Plus size={14} aria-hidden="true" />
            New private match
          </Button>
        </div>
      </header>
      {body}
      <PrivateMatchDialog
        open={dialog.kind === 'form'}
        onOpenChange={(open) => !open && close()}
        match={dialog.kind === 'form' ? dialog.match : null}
      />
      <DeleteConfirmDialog
        open={deleting !== null}
        onOpenChange={(open) => !open && close()}
        title="Delete this match?"
        description={
          deleting
            ? `This permanently deletes ${matchTitle(deleting)} — its scout files and video included. This cannot be undone.`
            : undefined
        }
        onConfirm={() => (deleting ? remove.mutateAsync(deleting.id) : undefined)}
      />
    </section>
  );
}
