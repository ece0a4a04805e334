import { endpoints } from './endpoints';

// Type-level checks, compiled by `tsc -b` and never run: each marked line must
// fail to type-check, and an unused marker fails the build too, so loosening a
// template's parameters (optional, rest, any) is caught at build time.
export function wrongCalls(): void {
  // @ts-expect-error a template needs its argument
  endpoints.teams.detail();
  // @ts-expect-error one argument too many
  endpoints.teams.detail('t1', 'e1');
  // @ts-expect-error the per-team permissions need the edition as well
  endpoints.teams.myPermissions('t1');
  // @ts-expect-error three arguments for a two-parameter template
  endpoints.matches.exportAction('m1', 'a1', 'x');
  // @ts-expect-error the in-progress entry takes no argument
  endpoints.matches.uploadsInProgress('m1');
  // @ts-expect-error player numbers are numbers
  endpoints.analytics.playerSetStats('t1', '7');
  // @ts-expect-error identifiers are strings
  endpoints.matches.detail(42);
  // @ts-expect-error a fixed path is not callable
  endpoints.teams.list();
  // @ts-expect-error the catalogue is read-only
  endpoints.auth.me = '/elsewhere';
}
