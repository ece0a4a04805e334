import { useNavigate, useParams } from 'react-router';
import { HOME_PATH } from '../../../core/routing/paths';
import { PanelShell } from '../../../core/ui/PanelShell';
import { PlayerProfileContent } from './PlayerProfileContent';
import './PlayerProfilePage.css';

/** The jersey from the address: a base-10 whole number, else none. */
export function jerseyFromRoute(value: string | undefined): number | null {
  if (!value || !/^\d+$/.test(value)) return null;
  return Number.parseInt(value, 10);
}

/** A player's edition profile as a page of its own, from the address's edition, team and jersey. */
export function PlayerProfilePage() {
  const { editionId, teamId, playerNumber } = useParams();
  const navigate = useNavigate();
  const jerseyNumber = jerseyFromRoute(playerNumber);
  if (!editionId || !teamId || jerseyNumber === null) return null;
  return (
    <div className="an-profile-page">
      <PanelShell title="Player" onBack={() => void navigate(-1)} onClose={() => void navigate(HOME_PATH)} className="an-profile-page__frame">
        <div className="an-profile-page__body">
          <PlayerProfileContent editionId={editionId} teamId={teamId} jerseyNumber={jerseyNumber} />
        </div>
      </PanelShell>
    </div>
  );
}
