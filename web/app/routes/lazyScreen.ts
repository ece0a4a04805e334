import { lazy, type ComponentType } from 'react';

/** A named export loaded on first use, so each screen's code arrives with the screen. */
export function lazyNamed<Name extends string, Props extends object>(
  load: () => Promise<Record<Name, ComponentType<Props>>>,
  name: Name,
) {
  return lazy(async () => ({ default: (await load())[name] }));
}
