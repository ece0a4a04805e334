import { Spinner } from '../../../../core/ui/Spinner';
import type { DecoratedMatch } from '../../../catalogue/types';
import { useAnalysisStore } from '../../../player/analysisStore';
import type { DecoratedAction, ScoutSet } from '../../../scout/types';
import { PLAYERS_TAB, SEARCH_TAB, STATS_TAB } from '../../tabRules';
import { PlayersView } from '../players/PlayersView';
import { StatsView } from '../stats/StatsView';
import { SearchResultsList } from '../timeline/SearchResultsList';
import { SetView } from '../timeline/SetView';
import { NoScoutData } from './NoScoutData';
import './PanelContent.css';

export interface PanelContentProps {
  match: DecoratedMatch;
  scoutId: string | null;
  activeTab: string;
  sets: readonly ScoutSet[];
  setsLoading: boolean;
  searchResults: DecoratedAction[] | undefined;
  /** Given to users who may manage the match's media. */
  onUploadScout?: () => void;
  onOpenPlayer(player: { jersey: number; teamId: string }): void;
}

function Loader({ text }: { text?: string }) {
  return (
    <div className="dp-content__state">
      <Spinner />
      {text && <p>{text}</p>}
    </div>
  );
}

/** What the active tab shows, or why there is nothing to show. */
export function PanelContent({ match, scoutId, activeTab, sets, setsLoading, searchResults, onUploadScout, onOpenPlayer }: PanelContentProps) {
  const scope = useAnalysisStore((state) => state.statsAccumulationMode);
  const hasSets = sets.length > 0;

  if (match.json_status === 'missing' && !hasSets) return <NoScoutData onUpload={onUploadScout} />;
  if (match.json_status === 'processing' && !hasSets) {
    return setsLoading ? <Loader /> : <Loader text="Scouting data is being processed..." />;
  }
  if (match.json_status !== 'available' && !hasSets) return <NoScoutData onUpload={onUploadScout} />;

  if (activeTab === STATS_TAB) return <StatsView match={match} scoutId={scoutId} />;
  if (activeTab === SEARCH_TAB) return <SearchResultsList match={match} scoutId={scoutId} actions={searchResults ?? []} />;
  if (activeTab === PLAYERS_TAB) return <PlayersView match={match} scoutId={scoutId} onOpenPlayer={onOpenPlayer} />;
  if (sets.some((set) => set.id === activeTab)) return <SetView match={match} setId={activeTab} scoutId={scoutId} scope={scope} />;
  return setsLoading ? <Loader /> : null;
}
