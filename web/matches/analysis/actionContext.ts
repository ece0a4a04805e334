import type { ActionDetails, DecoratedAction } from '../scout/types';

// The stand-in back end also sends the attack combination code ("X5") with
// each attack; older answers leave it out.
export type RowDetails = ActionDetails & { attack_combination?: string | null };

const known = (value: number | null | undefined): value is number => value !== null && value !== undefined;

/**
 * Where the ball went: "Z{from}→{to}". A cone file ends an attack in a cone
 * instead of a zone, written "C{n}" so that it cannot be read as a zone.
 */
export function zoneMark(details: RowDetails): string | null {
  const to = known(details.to_zone) ? String(details.to_zone) : known(details.to_cone) ? `C${details.to_cone}` : '';
  if (known(details.from_zone)) return `Z${details.from_zone}→${to}`;
  return to ? `Z→${to}` : null;
}

/** An attack's blockers ("B hole" for a hole in the block, "B-" when unknown). */
function blockersMark(details: RowDetails): string {
  return details.hole_block ? 'B hole' : `B${details.num_blockers ?? '-'}`;
}

/** Attack combination and blockers, or the setter's call and set type. */
export function playMarks(action: Pick<DecoratedAction, '_skill_abbr'>, details: RowDetails): string[] {
  if (action._skill_abbr === 'A') {
    const blockers = blockersMark(details);
    return details.attack_combination ? [details.attack_combination, blockers] : [blockers];
  }
  if (action._skill_abbr === 'E') {
    const call = [details.setter_call, details.set_type].filter(Boolean).join(' ');
    return call ? [call] : [];
  }
  return [];
}
