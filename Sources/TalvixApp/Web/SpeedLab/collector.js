// Runs once when the load has settled, in the same script world as the observer: the
// observer's records and the browser's own timing entries as one JSON text.
(() => {
  const state = window.__kelmar || { main: null, shifts: [], blocks: [] };
  const navigation = performance.getEntriesByType('navigation')[0] || {};
  const paint = performance.getEntriesByName('first-contentful-paint')[0];

  const absolute = (address) => {
    if (!address) return '';
    try {
      return new URL(address, document.URL).href;
    } catch (ignored) {
      return address;
    }
  };

  let main = null;
  if (state.main) {
    main = Object.assign({}, state.main);
    main.url = main.url ? absolute(main.url) : '';
  }

  // A failed file's sizes can be the engine's "unknown" rather than a count of bytes.
  const bytes = (value) => (Number.isSafeInteger(value) && value >= 0 ? value : 0);

  const resources = performance.getEntriesByType('resource').map((entry) => ({
    url: entry.name,
    type: entry.initiatorType || '',
    start: entry.startTime,
    end: entry.responseEnd,
    sent: bytes(entry.encodedBodySize),
    full: bytes(entry.decodedBodySize),
    status: entry.responseStatus || 0,
    via: entry.nextHopProtocol || '',
  }));

  const pictures = [];
  const images = Array.from(document.images).filter((image) => image.currentSrc).slice(0, 1000);
  for (const image of images) {
    const box = image.getBoundingClientRect();
    const style = getComputedStyle(image);
    const ratio = style.aspectRatio || 'auto';
    pictures.push({
      url: absolute(image.currentSrc),
      pixels: image.naturalWidth,
      pixelsHigh: image.naturalHeight,
      width: box.width,
      height: box.height,
      top: box.top + window.scrollY,
      lazy: image.loading === 'lazy',
      sized: (image.hasAttribute('width') && image.hasAttribute('height')) || ratio !== 'auto' ||
        style.position === 'absolute' || style.position === 'fixed',
    });
  }

  const fonts = [];
  if (document.fonts) {
    document.fonts.forEach((face) => {
      if (face.status !== 'loaded' || (face.display !== 'auto' && face.display !== 'block')) return;
      const family = face.family.replace(/["']/g, '');
      if (!fonts.includes(family)) fonts.push(family);
    });
  }

  const viewport = Array.from(document.querySelectorAll('meta[name="viewport"]'))
    .some((meta) => (meta.getAttribute('content') || '').includes('width'));

  return JSON.stringify({
    origin: performance.timeOrigin,
    answer: navigation.responseStart || 0,
    loaded: navigation.loadEventEnd || 0,
    first: paint ? paint.startTime : null,
    main,
    shifts: state.shifts,
    blocks: state.blocks,
    resources,
    pictures: pictures.filter((picture) => picture.width > 1 && picture.height > 1),
    fonts,
    elements: document.getElementsByTagName('*').length,
    viewport,
    via: navigation.nextHopProtocol || '',
    visible: document.visibilityState === 'visible',
  });
})();
