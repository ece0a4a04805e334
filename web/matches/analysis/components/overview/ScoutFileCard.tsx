import clsx from 'clsx';
import { Card, CardHeader } from '../../../../core/ui/Card';
import { teamMatchStatusText, teamMatchStatusTone } from '../../../catalogue/teamMatchStatus';
import type { DecoratedMatch, ScoutFile } from '../../../catalogue/types';
import type { ScoutPreview } from '../../../scout/types';
import { scoutFileRows } from '../../overviewRows';
import './ScoutFileCard.css';

export interface ScoutFileCardProps {
  match: DecoratedMatch;
  file: ScoutFile | undefined;
  preview: ScoutPreview | null | undefined;
}

/** What the displayed scout file says about the fixture, beside what was scheduled. */
export function ScoutFileCard({ match, file, preview }: ScoutFileCardProps) {
  const tone = teamMatchStatusTone(file?.team_match_status);
  const note = tone ? teamMatchStatusText(file?.team_match_status) : null;
  return (
    <Card className="mo-file" role="region" aria-label="Scout file">
      <CardHeader title="Scout file" />
      <dl className="mo-file__rows">
        {scoutFileRows(match, file, preview).map((row) => (
          <div key={row.label} className="mo-file__row">
            <dt>{row.label}</dt>
            <dd>{row.value}</dd>
          </div>
        ))}
      </dl>
      {note && (
        <p className={clsx('mo-file__note', `mo-file__note--${tone}`)} role="note">
          {note}
        </p>
      )}
    </Card>
  );
}
