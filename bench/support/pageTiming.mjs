// Timing tools the benches' probes use inside a page, installed through
// toString() before a probe as window.__pageTiming, the same text in every
// engine.
//
// "First paint" is the first animation frame after the DOM holds what is
// awaited, plus a message posted from it, which runs once that frame has been
// drawn. Jank is read from the gaps between animation frames while the page
// works (a task that holds the main thread leaves a gap as long as itself),
// and from long tasks where the engine reports them (WebKit does not).

export function installPageTiming() {
  if (window.__pageTiming) return true;

  const painted = () =>
    new Promise((done) =>
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done(performance.now());
        channel.port2.postMessage(null);
      }),
    );

  // A press the way a mouse makes it: some controls act on pointer or mouse down.
  function press(element, detail = 1) {
    const init = { bubbles: true, cancelable: true, composed: true, button: 0, buttons: 1, detail, view: window };
    element.dispatchEvent(new PointerEvent('pointerdown', { ...init, pointerType: 'mouse', isPrimary: true }));
    element.dispatchEvent(new MouseEvent('mousedown', init));
    element.dispatchEvent(new PointerEvent('pointerup', { ...init, buttons: 0, pointerType: 'mouse', isPrimary: true }));
    element.dispatchEvent(new MouseEvent('mouseup', { ...init, buttons: 0 }));
    element.dispatchEvent(new MouseEvent('click', { ...init, buttons: 0 }));
  }

  /**
   * Resolves with the time `check` first holds, looking after every change to
   * the page; `attributeFilter` narrows the attribute changes looked at, and
   * `text: false` leaves out changes of text alone.
   */
  function until(check, what, { giveUpMs = 20_000, attributeFilter, text = true } = {}) {
    return new Promise((done, fail) => {
      if (check()) {
        done(performance.now());
        return;
      }
      const observer = new MutationObserver(() => {
        if (!check()) return;
        const at = performance.now();
        observer.disconnect();
        clearTimeout(timer);
        done(at);
      });
      const timer = setTimeout(() => {
        observer.disconnect();
        fail(new Error(`gave up waiting for ${what}`));
      }, giveUpMs);
      observer.observe(document.body, { childList: true, subtree: true, characterData: text, attributes: true, attributeFilter });
    });
  }

  // Animation frame times and, where the engine has them, long tasks, until
  // stop(). Work starts once `ready` resolves, after a first frame is on
  // record: a task run before it would leave no gap behind.
  function frameRecorder() {
    const frames = [];
    const longTasks = [];
    let running = true;
    let first;
    const ready = new Promise((done) => {
      first = done;
    });
    const step = (time) => {
      frames.push(time);
      first();
      if (running) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
    const supported = PerformanceObserver.supportedEntryTypes?.includes('longtask') ?? false;
    const observer = supported ? new PerformanceObserver((list) => longTasks.push(...list.getEntries().map((e) => e.duration))) : null;
    observer?.observe({ type: 'longtask' });
    return {
      ready,
      /** The gaps between frames, and the long tasks (null where the engine reports none). */
      stop() {
        running = false;
        observer?.disconnect();
        return { gaps: frames.slice(1).map((time, i) => time - frames[i]), longTasks: supported ? longTasks : null };
      },
    };
  }

  window.__pageTiming = { painted, press, until, frameRecorder };
  return true;
}
