import { useEffect, useState, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { create } from 'zustand';
import './slots.css';

export type SlotName = 'title-left' | 'title-center' | 'title-right' | 'status-left' | 'status-right';

interface SlotState {
  targets: Partial<Record<SlotName, HTMLElement>>;
  fills: Partial<Record<SlotName, number>>;
  setTarget(name: SlotName, element: HTMLElement | null): void;
  /** Counts one more filler; the returned function takes it back. */
  addFill(name: SlotName): () => void;
}

const useSlots = create<SlotState>()((set) => ({
  targets: {},
  fills: {},
  setTarget: (name, element) =>
    set((state) => {
      const targets = { ...state.targets };
      if (element) targets[name] = element;
      else delete targets[name];
      return { targets };
    }),
  addFill: (name) => {
    set((state) => ({ fills: { ...state.fills, [name]: (state.fills[name] ?? 0) + 1 } }));
    return () => set((state) => ({ fills: { ...state.fills, [name]: Math.max(0, (state.fills[name] ?? 0) - 1) } }));
  },
}));

/**
 * Where screens' content for a bar appears. The fallback shows while no
 * screen fills the slot, so the bar is never empty by accident.
 */
export function SlotOutlet({ name, fallback, className }: { name: SlotName; fallback?: ReactNode; className?: string }) {
  const [element, setElement] = useState<HTMLElement | null>(null);
  const filled = useSlots((state) => (state.fills[name] ?? 0) > 0);
  useEffect(() => {
    if (!element) return;
    useSlots.getState().setTarget(name, element);
    return () => {
      if (useSlots.getState().targets[name] === element) useSlots.getState().setTarget(name, null);
    };
  }, [name, element]);
  return (
    <div className={className} data-slot={name}>
      {!filled && fallback}
      <div ref={setElement} className="shell-slot-target" />
    </div>
  );
}

/**
 * Puts its children into a bar of the current layout while the calling
 * screen is mounted. Without such a bar (a narrow window) nothing shows.
 */
export function Slot({ name, children }: { name: SlotName; children: ReactNode }) {
  const target = useSlots((state) => state.targets[name]);
  useEffect(() => useSlots.getState().addFill(name), [name]);
  return target ? createPortal(children, target) : null;
}

export function TitleBarSlot({ side, children }: { side: 'left' | 'center' | 'right'; children: ReactNode }) {
  return <Slot name={`title-${side}`}>{children}</Slot>;
}

export function StatusBarSlot({ side, children }: { side: 'left' | 'right'; children: ReactNode }) {
  return <Slot name={`status-${side}`}>{children}</Slot>;
}
