import type { MatchPlayerStats } from '../../../analytics/types';
import { COLOUR_RULES } from '../../../metrics/colourRules';
import type { SkillFilter } from '../../../metrics/formulas';
import { colour } from '../../../metrics/judge';
import { skillLines } from './playerRanking';
import { CourtRolePill } from '../../../analytics/panels/CourtRolePill';
import './PlayerRow.css';

const TITLES = {
  pca: 'Point Creation Action — weighted credit for kills, set assists, first touch, aces, blocks',
  pps: 'Player Performance Score — role-weighted efficiency blend, 0–100',
  spi: 'Serve Pressure Index — how much this server disrupted reception, 0–100',
};

export interface PlayerRowProps {
  rank: number;
  player: MatchPlayerStats;
  skill: SkillFilter;
  onOpen(): void;
}

/** One ranked player: the scores earned, then one line per skill touched. */
export function PlayerRow({ rank, player, skill, onOpen }: PlayerRowProps) {
  const { pca, pps, spi } = player;
  return (
    <li className="ap-row" data-player-jersey={player.player_number}>
      <button type="button" className="ap-row__button" onClick={onOpen} aria-label={`Player ${player.player_number}`}>
        <span className="ap-row__rank">{rank}</span>
        <span className="ap-row__jersey">{player.player_number}</span>
        <span className="ap-row__body">
          <span className="ap-row__head">
            <CourtRolePill role={player.role} />
            {typeof pca === 'number' && (
              <span className="ap-row__score" title={TITLES.pca}>
                PCA {pca.toFixed(1)}
              </span>
            )}
            {typeof pps === 'number' && (
              <span className="ap-row__score" title={TITLES.pps} style={{ color: colour(COLOUR_RULES.playerScore, pps, 'percent') }}>
                PPS {Math.round(pps)}
              </span>
            )}
            {typeof spi === 'number' && (
              <span className="ap-row__score" title={TITLES.spi} style={{ color: colour(COLOUR_RULES.servePressure, spi, 'percent') }}>
                SPI {Math.round(spi)}
              </span>
            )}
          </span>
          {skillLines(player, skill).map((line) => (
            <span key={line.skill} className="ap-row__line">
              <span className="ap-row__code">{line.code}</span>
              <span className="ap-row__total">{line.total}</span>
              {line.parts.map((part) => (
                <span key={part.text} style={{ color: part.colour }}>
                  {part.text}
                </span>
              ))}
            </span>
          ))}
        </span>
      </button>
    </li>
  );
}
