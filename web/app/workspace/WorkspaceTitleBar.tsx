import { BarChart3, Bell, ChevronDown, HelpCircle, Lock, Settings, UserCog, UserPlus } from 'lucide-react';
import { useNavigate } from 'react-router';
import { AccountMenu } from '../../core/shell/AccountMenu';
import { SearchTrigger } from '../../core/shell/SearchTrigger';
import { useSettingsDialog } from '../../core/shell/settingsDialogStore';
import { TitleBarSlot } from '../../core/shell/slots';
import { useWorkspace, type WorkspaceTabRequest } from '../../core/shell/workspaceStore';
import { toast } from '../../core/toast/toast';
import { BrandMark, PRODUCT_NAME } from '../../core/ui/BrandMark';
import { CountryFlag } from '../../core/ui/CountryFlag';
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '../../core/ui/DropdownMenu';
import { Tooltip } from '../../core/ui/Tooltip';
import { defaultEdition } from '../../matches/home/editionOrder';
import { homePath, railGroups, type RailGroup } from '../../matches/home/leagueRail';
import { useHomeSelection } from '../../matches/home/stores/homeSelectionStore';
import { genderLabel, type Edition, type League } from '../../teams/competitions/types';
import './WorkspaceTitleBar.css';

const GROUP_TITLES: Record<RailGroup, string> = { public: 'Public', member: 'My leagues', locked: 'Locked' };

function leagueEntryLabel(league: League): string {
  const gender = genderLabel(league.gender);
  return gender ? `${league.name} (${gender})` : league.name;
}

interface LeaguePillProps {
  leagues: readonly League[];
  league: League | null;
}

/** The selected league, and a menu of the others grouped as the rail groups them. */
function LeaguePill({ leagues, league }: LeaguePillProps) {
  const navigate = useNavigate();
  const select = useHomeSelection((state) => state.select);
  const groups = railGroups(leagues, () => true);
  const gender = league ? genderLabel(league.gender) : undefined;

  const choose = (next: League) => {
    const target = defaultEdition(next.editions ?? []);
    select(next.id, target?.id ?? null);
    void navigate(homePath(target?.id));
  };

  return (
    <DropdownMenu>
      <DropdownMenuTrigger className="ws-pill ws-pill--league" aria-label="Choose league">
        {league && <CountryFlag code={league.country_code} size={13} />}
        <span className="ws-pill__text">{league?.name ?? 'Global / Unlinked'}</span>
        {gender && <span className="ws-pill__muted">{gender}</span>}
        <ChevronDown size={13} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent className="ws-league-menu">
        {(Object.keys(GROUP_TITLES) as RailGroup[])
          .filter((group) => groups[group].length > 0)
          .map((group, index) => (
            <div key={group} role="group" aria-label={GROUP_TITLES[group]}>
              {index > 0 && <DropdownMenuSeparator />}
              <DropdownMenuLabel>{GROUP_TITLES[group]}</DropdownMenuLabel>
              {groups[group].map((entry) => (
                <DropdownMenuItem
                  key={entry.id}
                  icon={group === 'locked' ? <Lock size={13} /> : <CountryFlag code={entry.country_code} size={13} />}
                  disabled={group === 'locked'}
                  onSelect={() => choose(entry)}
                >
                  {leagueEntryLabel(entry)}
                </DropdownMenuItem>
              ))}
            </div>
          ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

function SettingsMenu() {
  const openSettings = useSettingsDialog((state) => state.openSettings);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger className="shell-titlebar__icon-button" aria-label="Settings" title="Settings">
        <Settings size={16} aria-hidden="true" />
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        <DropdownMenuItem icon={<Settings size={15} />} shortcut="⌘," onSelect={() => openSettings('appearance')}>
          App settings
        </DropdownMenuItem>
        <DropdownMenuItem icon={<UserCog size={15} />} onSelect={() => openSettings('account')}>
          Account settings
        </DropdownMenuItem>
        <DropdownMenuItem icon={<HelpCircle size={15} />} onSelect={() => openSettings('support')}>
          Help
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

export interface WorkspaceTitleBarProps {
  leagues: readonly League[];
  league: League | null;
  edition: Edition | null;
}

/** The workspace's context, search and account controls, in the title bar's three slots. */
export function WorkspaceTitleBar({ leagues, league, edition }: WorkspaceTitleBarProps) {
  const openTab = (tab: WorkspaceTabRequest) => useWorkspace.getState().openTab(tab);
  return (
    <>
      <TitleBarSlot side="left">
        <span className="ws-pill ws-pill--brand">
          <BrandMark size={16} />
          {PRODUCT_NAME}
        </span>
        <LeaguePill leagues={leagues} league={league} />
        {edition && <span className="ws-edition-year">{edition.edition_year}</span>}
        <Tooltip content="View analytics">
          <button
            type="button"
            className="shell-titlebar__icon-button ws-analytics-button"
            aria-label="View analytics"
            onClick={() => useWorkspace.getState().openTab({ type: 'analytics' })}
          >
            <BarChart3 size={16} aria-hidden="true" />
          </button>
        </Tooltip>
      </TitleBarSlot>
      <TitleBarSlot side="center">
        <div className="ws-search">
          <SearchTrigger label="Search" keys={['⌘K']} />
        </div>
      </TitleBarSlot>
      <TitleBarSlot side="right">
        <div className="shell-account">
          <button type="button" className="ws-invite" onClick={() => toast.info('Invite is coming soon.')}>
            <UserPlus size={14} aria-hidden="true" />
            Invite
          </button>
          <Tooltip content="Notifications">
            <button type="button" className="shell-titlebar__icon-button" aria-label="Notifications" onClick={() => openTab({ type: 'notifications' })}>
              <Bell size={16} aria-hidden="true" />
            </button>
          </Tooltip>
          <SettingsMenu />
          <AccountMenu onOpenTab={openTab} />
        </div>
      </TitleBarSlot>
    </>
  );
}
