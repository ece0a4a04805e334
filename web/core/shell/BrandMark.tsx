import { Volleyball } from 'lucide-react';

export function BrandMark({ showName = true }: { showName?: boolean }) {
  return (
    <span className="shell-brand">
      <span className="shell-brand__mark" aria-hidden="true">
        <Volleyball size={14} strokeWidth={2.25} />
      </span>
      {showName && <span className="shell-brand__name">Rallyscope</span>}
    </span>
  );
}
