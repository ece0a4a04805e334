import { SIGN_TONE_COLOURS, signTone } from '../../../metrics/colourRules';
import { formatPercentValue, formatSignedInteger } from '../../../metrics/formats';
import { colour } from '../../../metrics/judge';
import type { RotationRecord, TeamStatistics } from '../../../scout/types';
import { ZONE_ORDER } from '../../statsColumns';
import { GlossaryLabel } from '../../../metrics/GlossaryLabel';
import './RotationStats.css';

const NO_ROTATION: RotationRecord = { sideout_rate: 0, breakpoint_rate: 0, point_diff: 0 };

export function hasRotations(team: TeamStatistics): boolean {
  return Object.keys(team.rotations ?? {}).length > 0;
}

function RotationTable({ heading, team }: { heading: string; team: TeamStatistics }) {
  return (
    <table className="as-rotations__table" aria-label={`${heading} rotations`}>
      <caption>{heading}</caption>
      <thead>
        <tr>
          <th scope="col">ZONE</th>
          {['SO%', 'BP%', 'REI'].map((abbreviation) => (
            <th key={abbreviation} scope="col">
              <GlossaryLabel abbreviation={abbreviation} />
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {ZONE_ORDER.map((zone) => {
          const rotation = team.rotations?.[String(zone)] ?? NO_ROTATION;
          return (
            <tr key={zone}>
              <th scope="row">Z{zone}</th>
              <td style={{ color: colour('team.sideout', rotation.sideout_rate, 'percent') }}>{formatPercentValue(rotation.sideout_rate)}</td>
              <td style={{ color: colour('team.breakpoint', rotation.breakpoint_rate, 'percent') }}>
                {formatPercentValue(rotation.breakpoint_rate)}
              </td>
              <td style={{ color: SIGN_TONE_COLOURS[signTone(rotation.point_diff)] }}>{formatSignedInteger(rotation.point_diff)}</td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

/** Side-out, break-point and point difference by the setter's zone, one table per side. */
export function RotationStats({ home, away }: { home: TeamStatistics; away: TeamStatistics }) {
  return (
    <section className="as-rotations" aria-label="Rotation Stats">
      <h3 className="as-view__heading">Rotation Stats</h3>
      <div className="as-rotations__tables">
        <RotationTable heading="HOME" team={home} />
        <RotationTable heading="AWAY" team={away} />
      </div>
    </section>
  );
}
