// Runs from the start of every document of the test view, in the view's own script world: it
// records the largest content, the main thread's long tasks and the layout's moves into
// window.__kelmar, for the collector to read when the load has settled. Page times throughout.
(() => {
  if (location.protocol === 'about:') return;

  const state = { main: null, best: 0, shifts: [], blocks: [] };
  window.__kelmar = state;

  try {
    performance.setResourceTimingBufferSize(3000);
  } catch (ignored) {}

  const describe = (element) => {
    if (!element) return { tag: '', url: '', text: '', lazy: false };
    const tag = element.tagName || '';
    const url = element.currentSrc ? element.currentSrc : '';
    const text = tag === 'IMG' ? '' : (element.textContent || '').trim().replace(/\s+/g, ' ').slice(0, 80);
    return { tag, url, text, lazy: element.loading === 'lazy' };
  };

  // The largest content as the browser reports it, buffered entries included; the last entry wins.
  const native = (PerformanceObserver.supportedEntryTypes || []).includes('largest-contentful-paint');
  if (native) {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        const found = describe(entry.element);
        found.at = entry.startTime;
        if (entry.url) found.url = entry.url;
        state.main = found;
      }
    }).observe({ type: 'largest-contentful-paint', buffered: true });
  }

  // Long tasks: a message sent to itself about every 5 ms; a message held up by more than 50 ms
  // means the main thread was busy for that long.
  const channel = new MessageChannel();
  let last = performance.now();
  channel.port1.onmessage = () => {
    const held = performance.now() - last - 5;
    if (held > 50 && state.blocks.length < 2000) state.blocks.push([last + 5, held]);
    last = performance.now();
    setTimeout(() => channel.port2.postMessage(0), 0);
  };
  channel.port2.postMessage(0);

  // Layout samples about ten times a second: elements with their own text, and media, that moved
  // by more than 3 CSS pixels since the previous sample.
  let previous = new Map();
  let previousAt = 0;
  const look = () => {
    const now = performance.now();
    const vw = window.innerWidth;
    const vh = window.innerHeight;
    const places = new Map();
    const positions = new Map();

    const position = (element) => {
      const known = positions.get(element);
      if (known) return known;
      let x = element.offsetLeft;
      let y = element.offsetTop;
      const parent = element.offsetParent;
      if (parent) {
        const [px, py] = position(parent);
        x += px + parent.clientLeft;
        y += py + parent.clientTop;
      }
      const found = [x, y];
      positions.set(element, found);
      return found;
    };
    const clipped = (x, y, width, height) =>
      [Math.max(0, x), Math.max(0, y), Math.min(vw, x + width), Math.min(vh, y + height)];
    const areaOf = (box) => Math.max(0, box[2] - box[0]) * Math.max(0, box[3] - box[1]);

    let grid = null;
    let marked = 0;
    const mark = (box) => {
      if (!grid) grid = new Uint8Array(64 * Math.ceil(vh));
      const c1 = Math.round(box[0] / vw * 64);
      const c2 = Math.round(box[2] / vw * 64);
      for (let row = Math.round(box[1]); row < Math.round(box[3]); row++) {
        for (let column = c1; column < Math.max(c1, c2); column++) {
          const cell = row * 64 + column;
          if (!grid[cell]) {
            grid[cell] = 1;
            marked++;
          }
        }
      }
    };

    let far = 0;
    let movedArea = -1;
    let moved = null;
    if (document.body) {
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT);
      let counted = 0;
      for (let element = walker.nextNode(); element && counted < 1500; element = walker.nextNode()) {
        if (!(element instanceof HTMLElement)) continue;
        const tag = element.tagName;
        const media = tag === 'IMG' || tag === 'VIDEO' || tag === 'IFRAME' || tag === 'CANVAS';
        if (!media) {
          let ownText = false;
          for (const node of element.childNodes) {
            if (node.nodeType === Node.TEXT_NODE && node.textContent.trim() !== '') {
              ownText = true;
              break;
            }
          }
          if (!ownText) continue;
        }
        const width = element.offsetWidth;
        const height = element.offsetHeight;
        if (width === 0 || height === 0) continue;
        counted++;

        const [x, y] = position(element);
        const box = clipped(x, y, width, height);
        const area = areaOf(box);
        places.set(element, [x, y, box, area]);

        if (!native && area > state.best && (tag !== 'IMG' || (element.complete && element.naturalWidth !== 0))) {
          state.best = area;
          const found = describe(element);
          found.at = now;
          state.main = found;
        }

        const before = previous.get(element);
        if (!before) continue;
        const distance = Math.max(Math.abs(before[0] - x), Math.abs(before[1] - y));
        if (distance <= 3 || (before[3] === 0 && area === 0)) continue;
        mark(box);
        mark(before[2]);
        far = Math.max(far, distance);
        const larger = Math.max(area, before[3]);
        if (larger > movedArea) {
          movedArea = larger;
          moved = element;
        }
      }
    }

    if (moved && state.shifts.length < 500) {
      state.shifts.push({
        at: now,
        from: previousAt,
        amount: marked / (64 * vh) * Math.min(1, far / Math.max(vw, vh)),
        tag: moved.tagName,
        text: describe(moved).text.slice(0, 60),
      });
    }
    previous = places;
    previousAt = now;
    setTimeout(() => requestAnimationFrame(look), 100);
  };
  requestAnimationFrame(look);
})();
