import { useQuery } from '@tanstack/react-query';
import clsx from 'clsx';
import { Dialog } from 'radix-ui';
import { useMemo, useRef, useState } from 'react';
import { useApiClient } from '../../../core/api/apiClientContext';
import { useAuth } from '../../../core/auth/useAuth';
import { fileNameFromPath, fileSize, readWholeFile } from '../../../core/host/files';
import { myMembershipsQuery } from '../../../core/permissions/queries';
import { toast } from '../../../core/toast/toast';
import { Button } from '../../../core/ui/Button';
import { SearchInput } from '../../../core/ui/SearchInput';
import { Spinner } from '../../../core/ui/Spinner';
import { TogglePills } from '../../../core/ui/TogglePills';
import { leaguesQuery } from '../../../teams/competitions/api/competitionQueries';
import { buildEditionCatalogue } from '../../../teams/competitions/editionCatalogue';
import type { EditionCatalogueEntry, Gender, League } from '../../../teams/competitions/types';
import { matchTitle } from '../../catalogue/labels';
import { canManageMatchMedia } from '../../catalogue/rights';
import type { DecoratedMatch } from '../../catalogue/types';
import { useSelectedEdition } from '../../home/hooks/useSelectedEdition';
import { fileKind } from '../fileKinds';
import { useImportCandidates } from '../hooks/useImportCandidates';
import { useScoutHeader } from '../hooks/useScoutHeader';
import { useStartVideoUpload } from '../hooks/useStartVideoUpload';
import { VIDEO_SIZE_UNAVAILABLE_TEXT } from '../hooks/useUploadPathsToMatch';
import { useUploadScout, type UploadScout } from '../hooks/useUploadScout';
import {
  candidateDetail,
  candidateNote,
  competitionOptions,
  editionOptionLabel,
  emptyCandidatesText,
  filterCandidates,
  notSelectableNote,
  truncatedCandidatesNote,
} from '../importCandidates';
import { scoutHeaderLine } from '../scoutHeader';
import { hostPathSource } from '../uploadSources';
import { FilterSelect, type FilterOption } from './FilterSelect';
import '../../../core/ui/dialog.css';
import './ImportDialog.css';

export const IMPORT_SCOUT_FAILED_TEXT = 'Failed to import scout file';

type GenderChoice = Gender | 'all';

const GENDER_CHOICES: readonly { value: GenderChoice; label: string }[] = [
  { value: 'all', label: 'All' },
  { value: 'male', label: 'Men' },
  { value: 'female', label: 'Women' },
];

/**
 * Reads a scout file from disk and uploads it to the match, a loading toast
 * standing in for the dialog that has already closed.
 */
async function importScoutFile(upload: UploadScout, match: DecoratedMatch, path: string, name: string): Promise<void> {
  const loading = toast.loading(`Uploading ${name}…`);
  try {
    const file = await readWholeFile(path);
    await upload(match, file, { matchLabel: matchTitle(match), failureText: IMPORT_SCOUT_FAILED_TEXT });
  } catch {
    toast.error(null, IMPORT_SCOUT_FAILED_TEXT);
  } finally {
    toast.dismiss(loading);
  }
}

/** The editions the user may open, each knowing its league even when the answer left that to the nesting. */
function accessibleEditions(leagues: readonly League[]): EditionCatalogueEntry[] {
  const withLeague = leagues.map((league) => ({
    ...league,
    editions: league.editions?.map((edition) => ({ ...edition, league_id: edition.league_id || league.id })),
  }));
  return buildEditionCatalogue(withLeague).filter((edition) => edition.accessible !== false);
}

export interface ImportDialogProps {
  /** The dropped file on disk. */
  path: string;
  onClose(): void;
}

/** Attaches a file dropped outside any match row to a match the user picks from a filtered list. */
export function ImportDialog({ path, onClose }: ImportDialogProps) {
  const scout = fileKind(fileNameFromPath(path, '')) === 'scout';
  const name = fileNameFromPath(path, scout ? 'scout.dvw' : 'video.mp4');
  const header = useScoutHeader(scout ? path : null);
  const headerLine = header ? scoutHeaderLine(header) : null;

  const client = useApiClient();
  const { user } = useAuth();
  const memberships = useQuery({ ...myMembershipsQuery(client), enabled: Boolean(user) }).data;
  const leagues = useQuery(leaguesQuery(client)).data;
  const editions = useMemo(() => accessibleEditions(leagues ?? []), [leagues]);

  const homeEditionId = useSelectedEdition();
  const [editionId, setEditionId] = useState<string | null>(homeEditionId);
  const [leagueId, setLeagueId] = useState<string | null>(null);
  const [search, setSearch] = useState('');
  const [gender, setGender] = useState<GenderChoice>('all');
  const [chosenId, setChosenId] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const searchBox = useRef<HTMLInputElement>(null);

  const candidates = useImportCandidates(editionId);
  const uploadScout = useUploadScout();
  const startVideo = useStartVideoUpload();

  const editionOptions: FilterOption[] = [
    { value: null, label: 'All editions' },
    ...editions
      .filter((edition) => leagueId === null || edition.league_id === leagueId)
      .map((edition) => ({ value: edition.id, label: editionOptionLabel(edition, leagueId !== null) })),
  ];
  const leagueOptions: FilterOption[] = [
    { value: null, label: 'All competitions' },
    ...competitionOptions(editions).map((option) => ({ value: option.leagueId, label: option.label })),
  ];
  const chosenEdition = editions.find((edition) => edition.id === editionId);
  const editionLabel = chosenEdition ? editionOptionLabel(chosenEdition, false) : null;

  const fetched = candidates.data?.items;
  const filtered = filterCandidates(fetched ?? [], { search, gender: gender === 'all' ? null : gender, leagueId }, editions);
  const selectable = (match: DecoratedMatch) => canManageMatchMedia(user, memberships, match);
  const disabledCount = filtered.filter((match) => !selectable(match)).length;
  const chosen = filtered.find((match) => match.id === chosenId && selectable(match)) ?? null;
  const notes = [notSelectableNote(disabledCount), fetched ? truncatedCandidatesNote(fetched.length, candidates.data?.total ?? 0, editionLabel) : null]
    .filter(Boolean)
    .join('');

  // Any change of the filters asks for a new choice.
  const refilter = <T,>(set: (value: T) => void) => (value: T) => {
    set(value);
    setChosenId(null);
  };

  const submit = async () => {
    if (!chosen) return;
    if (!scout) {
      setBusy(true);
      const size = await fileSize(path);
      setBusy(false);
      if (size === undefined) {
        toast.error(null, VIDEO_SIZE_UNAVAILABLE_TEXT);
        return;
      }
      onClose();
      // The task reports how the upload ends.
      void startVideo(chosen, hostPathSource(path, size), matchTitle(chosen));
      return;
    }
    onClose();
    void importScoutFile(uploadScout, chosen, path, name);
  };

  return (
    <Dialog.Root
      open
      onOpenChange={(open) => {
        if (!open && !busy) onClose();
      }}
    >
      <Dialog.Portal>
        <Dialog.Overlay className="ui-dialog-overlay" />
        <Dialog.Content
          className="ui-dialog up-import"
          onOpenAutoFocus={(event) => {
            event.preventDefault();
            searchBox.current?.focus();
          }}
        >
          <Dialog.Title className="ui-dialog__title">{scout ? 'Import Scout File' : 'Import Video'}</Dialog.Title>
          <Dialog.Description className="ui-dialog__description">
            {name} — select the match to attach this {scout ? 'scout' : 'video'} to.
          </Dialog.Description>
          {headerLine && <p className="up-import__header">{headerLine}</p>}

          <div className="up-import__filters">
            <FilterSelect
              label="Edition"
              searchPlaceholder="Search editions…"
              options={editionOptions}
              value={editionId}
              onChange={refilter(setEditionId)}
            />
            <FilterSelect
              label="Competition"
              searchPlaceholder="Search competitions…"
              options={leagueOptions}
              value={leagueId}
              onChange={refilter((next: string | null) => {
                setLeagueId(next);
                setEditionId(null);
              })}
            />
          </div>
          <div className="up-import__search">
            <SearchInput
              ref={searchBox}
              value={search}
              onValueChange={refilter(setSearch)}
              placeholder="Search by team name..."
              aria-label="Search by team name"
            />
            <TogglePills label="Gender" value={gender} onValueChange={refilter((next: GenderChoice) => setGender(next))} options={GENDER_CHOICES} />
          </div>

          {candidates.isPending ? (
            <div className="up-import__state">
              <Spinner />
            </div>
          ) : candidates.isError ? (
            <p className="up-import__state">Could not load the matches.</p>
          ) : filtered.length === 0 ? (
            <p className="up-import__state">{emptyCandidatesText(search, editionLabel, gender !== 'all' || leagueId !== null)}</p>
          ) : (
            <ul role="listbox" aria-label="Matches" className="up-import__list">
              {filtered.map((match) => {
                const allowed = selectable(match);
                const note = candidateNote(match, { selectable: allowed, allEditions: editionId === null });
                return (
                  <li
                    key={match.id}
                    role="option"
                    aria-selected={match.id === chosen?.id}
                    aria-disabled={!allowed || undefined}
                    tabIndex={allowed ? 0 : -1}
                    className={clsx('up-import__row', match.id === chosen?.id && 'up-import__row--chosen', !allowed && 'up-import__row--disabled')}
                    onClick={() => allowed && setChosenId(match.id)}
                    onKeyDown={(event) => {
                      if (allowed && (event.key === 'Enter' || event.key === ' ')) {
                        event.preventDefault();
                        setChosenId(match.id);
                      }
                    }}
                  >
                    <span className="up-import__title">{matchTitle(match)}</span>
                    <span className="up-import__detail">{candidateDetail(match)}</span>
                    {note && <span className="up-import__note">{note}</span>}
                  </li>
                );
              })}
            </ul>
          )}
          {notes && <p className="up-import__notes">{notes.trim()}</p>}

          <div className="ui-dialog__footer">
            <Button variant="outline" disabled={busy} onClick={onClose}>
              Cancel
            </Button>
            <Button loading={busy} disabled={!chosen} onClick={() => void submit()}>
              {scout ? 'Upload Scout' : 'Upload Video'}
            </Button>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
