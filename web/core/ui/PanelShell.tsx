import clsx from 'clsx';
import { ChevronDown, ChevronRight } from 'lucide-react';
import { Fragment, type ReactNode } from 'react';
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from './DropdownMenu';
import { PanelHeader } from './PanelHeader';
import './PanelShell.css';

export interface Crumb {
  label: string;
  onSelect?: () => void;
  /** Other places at the same level, offered from a small menu beside the crumb. */
  siblings?: { label: string; onSelect(): void }[];
}

export interface PanelShellProps {
  title: ReactNode;
  subtitle?: ReactNode;
  breadcrumbs?: Crumb[];
  onBack?: () => void;
  onClose?: () => void;
  actions?: ReactNode;
  /** Workspace tabs (wide windows) show one flat bar instead of header and crumbs. */
  flat?: boolean;
  children: ReactNode;
  className?: string;
}

function CrumbButton({ crumb }: { crumb: Crumb }) {
  return (
    <span className="ui-crumb">
      <button type="button" className="ui-crumb__button" onClick={crumb.onSelect} disabled={!crumb.onSelect}>
        {crumb.label}
      </button>
      {crumb.siblings && crumb.siblings.length > 0 && (
        <DropdownMenu>
          <DropdownMenuTrigger className="ui-crumb__siblings" aria-label="Jump to a sibling">
            <ChevronDown size={12} aria-hidden="true" />
          </DropdownMenuTrigger>
          <DropdownMenuContent>
            {crumb.siblings.map((sibling) => (
              <DropdownMenuItem key={sibling.label} onSelect={sibling.onSelect}>
                {sibling.label}
              </DropdownMenuItem>
            ))}
          </DropdownMenuContent>
        </DropdownMenu>
      )}
    </span>
  );
}

/** The frame of every side panel and workspace panel. */
export function PanelShell({ title, subtitle, breadcrumbs = [], onBack, onClose, actions, flat = false, children, className }: PanelShellProps) {
  return (
    <section className={clsx('ui-panel', flat && 'ui-panel--flat', className)}>
      {flat ? (
        <div className="ui-panel__flat-bar">
          <nav className="ui-panel__flat-path" aria-label="Breadcrumb">
            {breadcrumbs.map((crumb, index) => (
              <Fragment key={`${crumb.label}-${index}`}>
                <CrumbButton crumb={crumb} />
                <ChevronRight size={13} className="ui-crumb__chevron" aria-hidden="true" />
              </Fragment>
            ))}
            <span className="ui-panel__flat-title">{title}</span>
            {subtitle && <span className="ui-panel__flat-subtitle">· {subtitle}</span>}
          </nav>
          {actions && <div className="ui-panel-header__actions">{actions}</div>}
        </div>
      ) : (
        <>
          <PanelHeader title={title} onBack={onBack} onClose={onClose} actions={actions} />
          {breadcrumbs.length > 0 && (
            <nav className="ui-panel__crumbs" aria-label="Breadcrumb">
              {breadcrumbs.map((crumb, index) => (
                <Fragment key={`${crumb.label}-${index}`}>
                  {index > 0 && <ChevronRight size={12} className="ui-crumb__chevron" aria-hidden="true" />}
                  <CrumbButton crumb={crumb} />
                </Fragment>
              ))}
            </nav>
          )}
        </>
      )}
      <div className="ui-panel__body">{children}</div>
    </section>
  );
}
