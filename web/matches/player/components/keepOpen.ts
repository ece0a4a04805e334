/** A menu item's `onSelect` that leaves the menu open, for settings changed several at a time. */
export function keepOpen(event: Event): void {
  event.preventDefault();
}
