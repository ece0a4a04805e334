import './RoundCaption.css';

/** The fixture's round over its teams, as the overview and the preview print it. */
export function RoundCaption({ round }: { round: string | null | undefined }) {
  return round ? <p className="mo-round">{round}</p> : null;
}
