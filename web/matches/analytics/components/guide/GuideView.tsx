import { GLOSSARY, GLOSSARY_INTRO } from '../../../metrics/glossary';
import './GuideView.css';

/** Every metric of these views in plain words, with a note for the coach. */
export function GuideView() {
  return (
    <section className="an-guide" aria-label="Guide">
      <p className="an-guide__intro">{GLOSSARY_INTRO}</p>
      <dl className="an-guide__list">
        {GLOSSARY.map((entry) => (
          <div key={entry.abbreviation} className="an-guide__entry">
            <dt>
              <span className="an-guide__abbreviation">{entry.abbreviation}</span>
              <span className="an-guide__name">{entry.name}</span>
            </dt>
            <dd>
              <p>{entry.what}</p>
              <p className="an-guide__coach">
                <strong>Coach:</strong> {entry.coachNote}
              </p>
            </dd>
          </div>
        ))}
      </dl>
    </section>
  );
}
