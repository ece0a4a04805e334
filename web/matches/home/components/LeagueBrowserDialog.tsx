import { Check, Lock, Minus } from 'lucide-react';
import { Checkbox } from 'radix-ui';
import { useMemo, useState } from 'react';
import { Badge } from '../../../core/ui/Badge';
import { Button } from '../../../core/ui/Button';
import { EditFormModal } from '../../../core/ui/EditFormModal';
import { SearchInput } from '../../../core/ui/SearchInput';
import { TogglePills } from '../../../core/ui/TogglePills';
import { groupLeagues, leagueScope, SCOPE_LABELS, type LeagueScope } from '../../../teams/competitions/leagueGrouping';
import { genderLabel, type Gender, type League } from '../../../teams/competitions/types';
import { RAIL_GROUPS, railGroupOf, railGroups } from '../leagueRail';
import { isLeagueVisible, useRailPrefs } from '../stores/railPrefsStore';
import './LeagueBrowserDialog.css';

type GenderChoice = 'all' | Gender;

const SCOPE_OPTIONS = (['club', 'international'] as const).map((value) => ({ value, label: SCOPE_LABELS[value] }));
const GENDER_OPTIONS: { value: GenderChoice; label: string }[] = [
  { value: 'all', label: 'All' },
  { value: 'male', label: 'Men' },
  { value: 'female', label: 'Women' },
];

const EMPTY_SCOPE_TEXT: Readonly<Record<LeagueScope, string>> = {
  club: 'No club leagues yet.',
  international: 'No international competitions yet.',
};

export interface LeagueBrowserDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  leagues: readonly League[];
  selectedLeagueId: string | null;
  /** Called when hiding the selected league moves the selection on (null: nothing left to select). */
  onSelectLeague(league: League | null): void;
}

function RoundCheck({ checked, label, onChange }: { checked: boolean | 'indeterminate'; label: string; onChange(): void }) {
  return (
    <Checkbox.Root className="league-browser__check" checked={checked} onCheckedChange={onChange} aria-label={label}>
      <Checkbox.Indicator className="league-browser__check-mark">
        {checked === 'indeterminate' ? <Minus size={12} aria-hidden="true" /> : <Check size={12} aria-hidden="true" />}
      </Checkbox.Indicator>
    </Checkbox.Root>
  );
}

/** Chooses which leagues the rail shows. */
export function LeagueBrowserDialog({ open, onOpenChange, leagues, selectedLeagueId, onSelectLeague }: LeagueBrowserDialogProps) {
  const { hiddenLeagueIds, toggleLeague, setLeaguesVisible } = useRailPrefs();
  const [scope, setScope] = useState<LeagueScope>('club');
  const [gender, setGender] = useState<GenderChoice>('all');
  const [search, setSearch] = useState('');

  const inScope = useMemo(() => leagues.filter((league) => leagueScope(league) === scope), [leagues, scope]);
  const groups = useMemo(() => {
    const needle = search.trim().toLowerCase();
    const matching = inScope.filter(
      (league) => (gender === 'all' || league.gender === gender) && league.name.toLowerCase().includes(needle),
    );
    return groupLeagues(matching, scope);
  }, [inScope, gender, search, scope]);
  const hiddenCount = leagues.filter((league) => !isLeagueVisible(league, hiddenLeagueIds)).length;

  // The list must never keep showing a league the user just took off the rail.
  const moveSelectionIfHidden = (changed: readonly League[]) => {
    const next = useRailPrefs.getState().hiddenLeagueIds;
    const selected = changed.find((league) => league.id === selectedLeagueId);
    if (!selected || isLeagueVisible(selected, next)) return;
    const remaining = railGroups(leagues, (league) => isLeagueVisible(league, next));
    const successor = RAIL_GROUPS.flatMap((group) => remaining[group]).find((league) => league.id !== selectedLeagueId);
    onSelectLeague(successor ?? null);
  };

  return (
    <EditFormModal open={open} onOpenChange={onOpenChange} title="Browse leagues">
      <div className="league-browser">
        <div className="league-browser__switches">
          <TogglePills<LeagueScope> label="Scope" value={scope} onValueChange={setScope} options={SCOPE_OPTIONS} />
          <TogglePills<GenderChoice> label="Gender" value={gender} onValueChange={setGender} options={GENDER_OPTIONS} />
        </div>
        <SearchInput value={search} onValueChange={setSearch} placeholder="Search leagues" aria-label="Search leagues" />
        <div className="league-browser__groups">
          {inScope.length === 0 ? (
            <p className="league-browser__empty">{EMPTY_SCOPE_TEXT[scope]}</p>
          ) : groups.length === 0 ? (
            <p className="league-browser__empty">No leagues match your search.</p>
          ) : (
            groups.map((group) => {
              const visibleCount = group.leagues.filter((league) => isLeagueVisible(league, hiddenLeagueIds)).length;
              const groupState = visibleCount === group.leagues.length ? true : visibleCount === 0 ? false : 'indeterminate';
              return (
                <section key={group.name} className="league-browser__group" aria-label={group.name}>
                  <div className="league-browser__group-head">
                    <RoundCheck
                      checked={groupState}
                      label={`Show all of ${group.name}`}
                      onChange={() => {
                        setLeaguesVisible(group.leagues, groupState !== true);
                        moveSelectionIfHidden(group.leagues);
                      }}
                    />
                    <span>{group.name}</span>
                  </div>
                  <ul className="league-browser__list">
                    {group.leagues.map((league) => {
                      const visible = isLeagueVisible(league, hiddenLeagueIds);
                      const gender = genderLabel(league.gender);
                      return (
                        <li key={league.id} className="league-browser__league">
                          <RoundCheck checked={visible} label={league.name} onChange={() => {
                              toggleLeague(league.id);
                              moveSelectionIfHidden([league]);
                            }}
                          />
                          <span className="league-browser__name">{league.name}</span>
                          {gender && <Badge>{gender}</Badge>}
                          {railGroupOf(league) === 'locked' && <Lock size={13} aria-label="No access" className="league-browser__lock" />}
                        </li>
                      );
                    })}
                  </ul>
                </section>
              );
            })
          )}
        </div>
        {hiddenCount > 0 && (
          <div className="league-browser__footer">
            <span>{hiddenCount} hidden from your rail</span>
            <Button variant="ghost" size="sm" onClick={() => setLeaguesVisible(leagues, true)}>
              Show all
            </Button>
          </div>
        )}
      </div>
    </EditFormModal>
  );
}
