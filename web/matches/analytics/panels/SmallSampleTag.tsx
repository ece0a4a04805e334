import './SmallSampleTag.css';

/** Marks a figure resting on fewer than 20 rallies, which can still swing a lot. */
export function SmallSampleTag() {
  return (
    <span className="an-small-sample" title="Small sample: fewer than 20 rallies">
      low n
    </span>
  );
}
