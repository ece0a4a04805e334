import { ListVideo, SlidersHorizontal, X } from 'lucide-react';
import { Button } from '../../../../core/ui/Button';
import { TogglePills } from '../../../../core/ui/TogglePills';
import { useAnalysisStore, type StatsAccumulationMode } from '../../../player/analysisStore';
import type { ScoutSet } from '../../../scout/types';
import { PLAYERS_TAB, SEARCH_TAB, STATS_TAB } from '../../tabRules';
import { ExpandAllButton } from '../timeline/ExpandAllButton';
import { NotationLegendButton } from '../timeline/NotationLegendButton';
import { PanelTab } from './PanelTab';
import './ActionsToolbar.css';

const SCOPES: readonly { value: StatsAccumulationMode; label: string }[] = [
  { value: 'match', label: 'Match' },
  { value: 'set', label: 'Set' },
];

export interface ActionsToolbarProps {
  /** The id of the content area the tabs switch. */
  contentId: string;
  activeTab: string;
  onSelectTab(tab: string): void;
  tabs: { stats: boolean; players: boolean; scope: boolean };
  sets: readonly ScoutSet[];
  /** Sets holding an action of this match's selection. */
  selectedSets: ReadonlySet<string>;
  selectedCount: number;
  /** Null while the match has no stored results. */
  searchCount: number | null;
  filterCount: number;
  onOpenFilters(): void;
}

/** The actions view's controls: filters, the overview tabs and scope, the selection, the legend; then the set tabs. */
export function ActionsToolbar(props: ActionsToolbarProps) {
  const { contentId, activeTab, onSelectTab, tabs, sets, selectedSets, selectedCount, searchCount, filterCount, onOpenFilters } = props;
  const scope = useAnalysisStore((state) => state.statsAccumulationMode);
  const store = useAnalysisStore.getState();
  const setTabActive = sets.some((set) => set.id === activeTab);

  return (
    <div className="dp-toolbar">
      <div className="dp-toolbar__row">
        <Button variant="outline" size="sm" className="dp-toolbar__filters" title="Advanced Filters" onClick={onOpenFilters}>
          <SlidersHorizontal size={14} aria-hidden="true" />
          <span className="sr-only">Advanced Filters</span>
          {filterCount > 0 && (
            <span className="dp-toolbar__badge">
              <span aria-hidden="true">{filterCount}</span>
              <span className="sr-only">, {filterCount} set</span>
            </span>
          )}
        </Button>
        {(tabs.stats || tabs.players) && (
          <div role="tablist" aria-label="Overview" className="dp-toolbar__tabs">
            {tabs.stats && (
              <PanelTab selected={activeTab === STATS_TAB} onSelect={() => onSelectTab(STATS_TAB)} controls={contentId}>
                Stats
              </PanelTab>
            )}
            {tabs.players && (
              <PanelTab selected={activeTab === PLAYERS_TAB} onSelect={() => onSelectTab(PLAYERS_TAB)} controls={contentId}>
                Players
              </PanelTab>
            )}
          </div>
        )}
        {tabs.scope && (
          <TogglePills label="Statistics scope" value={scope} onValueChange={store.setStatsAccumulationMode} options={SCOPES} />
        )}
        <span className="dp-toolbar__spacer" />
        {selectedCount > 0 && (
          <>
            <Button
              variant="ghost"
              size="icon-sm"
              aria-label="View selected actions in playlist"
              title="View selected actions in playlist"
              onClick={() => store.setDataPanelView('playlist')}
            >
              <ListVideo size={15} aria-hidden="true" />
            </Button>
            <Button variant="ghost" size="icon-sm" aria-label="Clear selection" title="Clear selection" onClick={store.clearSelection}>
              <X size={15} aria-hidden="true" />
            </Button>
          </>
        )}
        <NotationLegendButton />
      </div>
      {(sets.length > 0 || searchCount !== null) && (
        <div className="dp-toolbar__row dp-toolbar__row--sets">
          <div role="tablist" aria-label="Sets" className="dp-toolbar__tabs dp-toolbar__tabs--scroll">
            {sets.map((set, index) => (
              <PanelTab
                key={set.id}
                selected={activeTab === set.id}
                onSelect={() => onSelectTab(set.id)}
                controls={contentId}
                highlighted={selectedSets.has(set.id)}
                title={selectedSets.has(set.id) ? 'Holds selected actions' : undefined}
              >
                Set {index + 1}
              </PanelTab>
            ))}
            {searchCount !== null && (
              <PanelTab selected={activeTab === SEARCH_TAB} onSelect={() => onSelectTab(SEARCH_TAB)} controls={contentId}>
                Search ({searchCount})
              </PanelTab>
            )}
          </div>
          {setTabActive && <ExpandAllButton setId={activeTab} />}
        </div>
      )}
    </div>
  );
}
