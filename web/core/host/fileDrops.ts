import { isRecord } from '../api/unwrap';
import { HOST_EVENTS } from './commands';
import { listen } from './invoke';

export type FileDropPhase = 'enter' | 'over' | 'leave' | 'drop';

/** Files dragged over or dropped on the desktop window, with the pointer in view pixels. */
export interface FileDropEvent {
  type: FileDropPhase;
  paths: string[];
  position: { x: number; y: number };
}

const PHASES: ReadonlySet<string> = new Set<FileDropPhase>(['enter', 'over', 'leave', 'drop']);

/** Reads one host payload; anything that does not have the event's shape is ignored. */
export function readFileDropEvent(payload: unknown): FileDropEvent | null {
  if (!isRecord(payload) || typeof payload.type !== 'string' || !PHASES.has(payload.type)) return null;
  const paths = Array.isArray(payload.paths) ? payload.paths.filter((p): p is string => typeof p === 'string') : [];
  const position = isRecord(payload.position) ? payload.position : {};
  const x = typeof position.x === 'number' && Number.isFinite(position.x) ? position.x : 0;
  const y = typeof position.y === 'number' && Number.isFinite(position.y) ? position.y : 0;
  return { type: payload.type as FileDropPhase, paths, position: { x, y } };
}

/**
 * Subscribes to files dragged onto the desktop window. In a browser nothing
 * arrives (the page gets the browser's own drag events instead) and the
 * returned unlisten does nothing.
 */
export function listenFileDrops(handler: (event: FileDropEvent) => void): () => void {
  return listen<unknown>(HOST_EVENTS.dragDrop, (payload) => {
    const event = readFileDropEvent(payload);
    if (event) handler(event);
  });
}
