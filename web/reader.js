// Folvenn's page-turning reader: shows window.folvennBook (book.js) with page-flip (St.PageFlip).
// Page numbers are the book's page indices: page 0 is the cover, then spreads 1–2, 3–4, …
(function () {
  'use strict';

  const book = window.folvennBook;
  const pages = book.pages;
  const count = pages.length;

  // Pictures load for the pages this close to the view, and are let go past the second distance,
  // so that a book of thousands of pages only ever holds a few dozen.
  const NEAR = 6;
  const KEEP = 24;
  const MIN_ZOOM = 1;
  const MAX_ZOOM = 5;
  const ZOOM_STEP = 1.5;

  const $ = (id) => document.getElementById(id);
  const reader = $('reader');
  const stage = $('stage');
  const zoomLayer = $('zoom-layer');
  const bookBox = $('book');
  const numberBox = $('page-number');
  const gotoBox = $('goto-page');
  const thumbs = $('thumbs');
  const sideLeft = $('side-left');
  const sideRight = $('side-right');

  let rtl = Boolean(book.rtl);
  let current = 0; // the lowest page shown
  let flipping = false;
  // page-flip reports the page it shows while it is being set up or reordered, before the order
  // is known here: those reports are not followed.
  let following = false;
  const zoom = { scale: 1, x: 0, y: 0 };

  document.title = book.title;
  $('book-title').textContent = book.title;
  gotoBox.max = String(count - 1);
  reader.hidden = false;

  // ---- pages and their pictures ----

  const pageBoxes = pages.map((page, index) => {
    const box = document.createElement('div');
    box.className = 'page';
    box.dataset.number = String(index);
    const img = document.createElement('img');
    img.alt = `第 ${index} 页`;
    img.draggable = false;
    box.append(img);
    return box;
  });
  const loaded = new Set();

  function showPictures() {
    const [lo, hi] = [current - NEAR, lastShown() + NEAR];
    for (let i = Math.max(0, lo); i <= Math.min(count - 1, hi); i++) {
      if (!loaded.has(i)) {
        pageBoxes[i].firstChild.src = pages[i].file;
        loaded.add(i);
      }
    }
    for (const i of loaded) {
      const img = pageBoxes[i].firstChild;
      // A picture still loading is left to finish: cutting it short shows as a failed request.
      if ((i < current - KEEP || i > lastShown() + KEEP) && img.complete) {
        img.removeAttribute('src');
        loaded.delete(i);
      }
    }
  }

  // ---- spreads and the page-flip order ----

  // The book's pages as shown together: the cover alone, then 1–2, 3–4, …; one at a time in portrait.
  function viewOf(page) {
    if (portrait() || page === 0) return [page];
    const left = page % 2 === 1 ? page : page - 1;
    return left + 1 < count ? [left, left + 1] : [left];
  }

  function lastShown() {
    const view = viewOf(current);
    return view[view.length - 1];
  }

  // page-flip only reads left to right, so a right-to-left book is handed over back to front. Its
  // cover then comes last, alone only without page-flip's own cover when the count is odd.
  const toFlip = (page) => (rtl ? count - 1 - page : page);
  const fromFlip = toFlip; // the same mapping undoes itself

  const sizes = new Map();
  for (const p of pages) {
    const key = `${p.width}x${p.height}`;
    sizes.set(key, (sizes.get(key) || 0) + 1);
  }
  const [baseWidth, baseHeight] = [...sizes].sort((a, b) => b[1] - a[1])[0][0].split('x').map(Number);

  const flip = new St.PageFlip(bookBox, {
    width: baseWidth,
    height: baseHeight,
    size: 'stretch',
    minWidth: 240,
    maxWidth: 4000,
    minHeight: 100,
    maxHeight: 4000,
    autoSize: false,
    showCover: coverAlone(),
    startPage: toFlip(startPage()),
    flippingTime: 700,
    maxShadowOpacity: 0.5,
    disableFlipByClick: true,
  });

  function coverAlone() {
    return !rtl || count % 2 === 0;
  }

  function flipOrder() {
    return rtl ? [...pageBoxes].reverse() : pageBoxes;
  }

  function portrait() {
    return flip.getOrientation() === 'portrait';
  }

  // page-flip redraws on every frame even when nothing moves, and hides every page it does not
  // show each time: with thousands of pages that alone keeps a core busy. Here it draws while a
  // page moves and for a few frames after a change, and hides only the pages it last showed.
  let redraws = 0;
  const redraw = () => {
    redraws = 3;
  };

  function keepDrawingCheap() {
    const render = flip.getRender();
    const draw = render.drawFrame.bind(render);
    render.drawFrame = () => {
      if (render.animation === null && flip.getState() === 'read' && redraws === 0) return;
      redraws = Math.max(0, redraws - 1);
      draw();
    };
    let drawn = [];
    render.clear = () => {
      const inPlay = [render.leftPage, render.rightPage, render.flippingPage, render.bottomPage];
      for (const page of drawn) {
        if (!inPlay.includes(page)) page.getElement().style.cssText = 'display: none';
        if (page.getTemporaryCopy() !== render.flippingPage) page.hideTemporaryCopy();
      }
      drawn = inPlay.filter((page) => page !== null);
    };
  }

  flip.on('flip', (e) => {
    redraw();
    if (following) shown(fromFlip(e.data));
  });
  flip.on('changeState', (e) => {
    redraw();
    flipping = e.data !== 'read';
  });
  for (const event of ['init', 'update', 'changeOrientation']) flip.on(event, redraw);
  window.addEventListener('resize', redraw);
  flip.loadFromHTML(flipOrder());
  keepDrawingCheap();
  following = true;

  // ---- what is shown ----

  function shown(page) {
    current = viewOf(page)[0];
    const view = viewOf(current);
    const numbers = view.length === 2 ? `${view[0]}–${view[1]}` : `${view[0]}`;
    numberBox.textContent = `第 ${numbers} 页 / 共 ${count} 页`;
    showButtons();
    showPictures();
    markThumbs();
    followInAddress();
  }

  // Turning is held while zoomed.
  function showButtons() {
    const back = zoomed() || current === 0;
    const forward = zoomed() || lastShown() === count - 1;
    $('first').disabled = $('prev').disabled = back;
    $('last').disabled = $('next').disabled = forward;
    sideLeft.disabled = rtl ? forward : back;
    sideRight.disabled = rtl ? back : forward;
    sideLeft.title = rtl ? '下一页' : '上一页';
    sideRight.title = rtl ? '上一页' : '下一页';
    $('zoom-in').disabled = zoom.scale >= MAX_ZOOM;
    $('zoom-out').disabled = $('zoom-fit').disabled = !zoomed();
  }

  // ---- turning ----

  // page-flip aims its backward turn at the left edge of its box, outside the corners where a
  // click has to land when clicks only turn pages there.
  function flipPrev() {
    const settings = flip.getSettings();
    settings.disableFlipByClick = false;
    flip.flipPrev('bottom');
    settings.disableFlipByClick = true;
  }

  function turnForward() {
    if (zoomed()) return;
    if (rtl) flipPrev();
    else flip.flipNext('bottom');
  }

  function turnBack() {
    if (zoomed()) return;
    if (rtl) flip.flipNext('bottom');
    else flipPrev();
  }

  function turnTo(page) {
    if (zoomed() || !Number.isInteger(page)) return;
    const target = Math.min(Math.max(page, 0), count - 1);
    if (viewOf(current).includes(target)) return;
    if (flipping) flip.getRender().finishAnimation();
    flip.turnToPage(toFlip(target));
  }

  // A page asked for by number is turned to even from a zoomed view, which goes back to fit.
  function jumpTo(page) {
    fit();
    turnTo(page);
  }

  function turnLeft() {
    if (rtl) turnForward();
    else turnBack();
  }

  function turnRight() {
    if (rtl) turnBack();
    else turnForward();
  }

  $('first').addEventListener('click', () => turnTo(0));
  $('prev').addEventListener('click', turnBack);
  $('next').addEventListener('click', turnForward);
  $('last').addEventListener('click', () => turnTo(count - 1));
  sideLeft.addEventListener('click', turnLeft);
  sideRight.addEventListener('click', turnRight);

  $('goto').addEventListener('submit', (e) => {
    e.preventDefault();
    jumpTo(Number(gotoBox.value));
    gotoBox.value = '';
    gotoBox.blur();
  });

  const keys = {
    ArrowLeft: turnLeft,
    ArrowRight: turnRight,
    ArrowUp: turnBack,
    ArrowDown: turnForward,
    PageUp: turnBack,
    PageDown: turnForward,
    Home: () => turnTo(0),
    End: () => turnTo(count - 1),
    '+': () => zoomBy(ZOOM_STEP),
    '=': () => zoomBy(ZOOM_STEP),
    '-': () => zoomBy(1 / ZOOM_STEP),
    0: fit,
    Escape: fit,
  };
  const panKeys = { ArrowLeft: [40, 0], ArrowRight: [-40, 0], ArrowUp: [0, 40], ArrowDown: [0, -40] };

  document.addEventListener('keydown', (e) => {
    if (e.target === gotoBox || e.altKey || e.ctrlKey || e.metaKey) return;
    if (zoomed() && panKeys[e.key]) {
      panBy(...panKeys[e.key]);
    } else if (keys[e.key]) {
      keys[e.key]();
    } else {
      return;
    }
    e.preventDefault();
  });

  // ---- the address ----

  function startPage() {
    const page = pageInAddress();
    return page === null ? 0 : Math.min(page, count - 1);
  }

  function pageInAddress() {
    const match = /^#page=(\d+)$/.exec(location.hash);
    return match ? Number(match[1]) : null;
  }

  // location.replace keeps turning out of the history; the history API throws on file://.
  function followInAddress() {
    const page = pageInAddress();
    if (page === null || !viewOf(current).includes(page)) location.replace(`#page=${current}`);
  }

  window.addEventListener('hashchange', () => {
    const page = pageInAddress();
    if (page !== null && !viewOf(current).includes(page)) jumpTo(page);
  });

  // ---- right to left ----

  function showDirection() {
    $('rtl-toggle').setAttribute('aria-pressed', String(rtl));
    thumbs.dir = rtl ? 'rtl' : 'ltr';
  }

  $('rtl-toggle').addEventListener('click', () => {
    fit();
    const page = current;
    rtl = !rtl;
    showDirection();
    following = false;
    flip.getSettings().showCover = coverAlone();
    flip.updateFromHtml(flipOrder());
    flip.turnToPage(toFlip(page));
    following = true;
    shown(page);
  });

  // ---- zoom and panning ----

  function zoomed() {
    return zoom.scale > MIN_ZOOM;
  }

  // The pages' rectangle inside the zoom layer, unscaled.
  function pagesRect() {
    const r = flip.getBoundsRect();
    const alone = viewOf(current).length === 1;
    // page-flip shows a portrait page, and a lone one but the last, in the right half of its rectangle.
    const right = portrait() || (alone && toFlip(current) !== count - 1);
    const x0 = right ? r.left + r.pageWidth : r.left;
    const width = alone ? r.pageWidth : r.width;
    return { x0, y0: r.top, x1: x0 + width, y1: r.top + r.height };
  }

  function applyZoom() {
    const view = { w: stage.clientWidth, h: stage.clientHeight };
    const offset = { x: zoomLayer.offsetLeft, y: zoomLayer.offsetTop };
    const r = pagesRect();
    const s = zoom.scale;
    // Keep the pages covering the stage where they are larger than it, and centred where not.
    const clamp = (t, lo, hi, size, o) => {
      const a = o + t + s * lo;
      const b = o + t + s * hi;
      if (b - a <= size) return (size - s * (lo + hi)) / 2 - o;
      if (a > 0) return -o - s * lo;
      if (b < size) return size - o - s * hi;
      return t;
    };
    if (zoomed()) {
      zoom.x = clamp(zoom.x, r.x0, r.x1, view.w, offset.x);
      zoom.y = clamp(zoom.y, r.y0, r.y1, view.h, offset.y);
    } else {
      zoom.x = zoom.y = 0;
    }
    zoomLayer.style.transform = zoomed() ? `translate(${zoom.x}px, ${zoom.y}px) scale(${s})` : '';
    stage.classList.toggle('zoomed', zoomed());
    showButtons();
  }

  // Zooms keeping the stage point (px, py) over the same spot of the page.
  function zoomAt(scale, px, py) {
    const s = Math.min(Math.max(scale, MIN_ZOOM), MAX_ZOOM);
    const ox = px - zoomLayer.offsetLeft;
    const oy = py - zoomLayer.offsetTop;
    zoom.x = ox - ((ox - zoom.x) / zoom.scale) * s;
    zoom.y = oy - ((oy - zoom.y) / zoom.scale) * s;
    zoom.scale = s < MIN_ZOOM * 1.05 ? MIN_ZOOM : s;
    applyZoom();
  }

  function zoomBy(factor) {
    zoomAt(zoom.scale * factor, stage.clientWidth / 2, stage.clientHeight / 2);
  }

  function fit() {
    zoom.scale = MIN_ZOOM;
    applyZoom();
  }

  function panBy(dx, dy) {
    zoom.x += dx;
    zoom.y += dy;
    applyZoom();
  }

  $('zoom-in').addEventListener('click', () => zoomBy(ZOOM_STEP));
  $('zoom-out').addEventListener('click', () => zoomBy(1 / ZOOM_STEP));
  $('zoom-fit').addEventListener('click', fit);

  function stagePoint(e) {
    const r = stage.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  }

  stage.addEventListener(
    'wheel',
    (e) => {
      if (e.ctrlKey) {
        e.preventDefault();
        zoomAt(zoom.scale * Math.exp(-e.deltaY / 300), ...stagePoint(e));
      } else if (zoomed()) {
        e.preventDefault();
        panBy(-e.deltaX, -e.deltaY);
      }
    },
    { passive: false }
  );

  stage.addEventListener('dblclick', (e) => {
    if (e.target.closest('.side') || flipping) return;
    if (zoomed()) fit();
    else zoomAt(2, ...stagePoint(e));
  });

  // While zoomed, presses and moves pan the pages and never reach page-flip, which would turn them.
  let grab = null;

  function pointOf(e) {
    const t = e.changedTouches ? e.changedTouches[0] : e;
    return { x: t.clientX, y: t.clientY };
  }

  function startPan(e) {
    if (!zoomed() || e.target.closest('.side')) return;
    e.stopPropagation();
    e.preventDefault();
    grab = pointOf(e);
    stage.classList.add('panning');
  }

  function movePan(e) {
    if (!zoomed()) return;
    e.stopPropagation();
    if (!grab) return;
    const p = pointOf(e);
    panBy(p.x - grab.x, p.y - grab.y);
    grab = p;
  }

  function endPan(e) {
    if (!zoomed()) return;
    e.stopPropagation();
    grab = null;
    stage.classList.remove('panning');
  }

  stage.addEventListener('mousedown', startPan, true);
  stage.addEventListener('touchstart', startPan, { capture: true, passive: false });
  window.addEventListener('mousemove', movePan, true);
  window.addEventListener('touchmove', movePan, { capture: true, passive: false });
  window.addEventListener('mouseup', endPan, true);
  window.addEventListener('touchend', endPan, true);
  window.addEventListener('resize', applyZoom);

  // ---- thumbnails ----

  let thumbButtons = null;

  // Thumbnails are made when first shown and load their picture when scrolled near.
  function makeThumbs() {
    const near = new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          if (!entry.isIntersecting) continue;
          const img = entry.target.firstChild;
          img.src = pages[Number(entry.target.dataset.page)].file;
          near.unobserve(entry.target);
        }
      },
      { root: thumbs, rootMargin: '0px 400px' }
    );
    thumbButtons = pages.map((page, index) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'thumb';
      button.dataset.page = String(index);
      button.title = `第 ${index} 页`;
      const img = document.createElement('img');
      img.alt = `第 ${index} 页`;
      img.width = page.width;
      img.height = page.height;
      img.draggable = false;
      const caption = document.createElement('span');
      caption.textContent = String(index);
      button.append(img, caption);
      near.observe(button);
      return button;
    });
    thumbs.append(...thumbButtons);
    thumbs.addEventListener('click', (e) => {
      const button = e.target.closest('.thumb');
      if (button) jumpTo(Number(button.dataset.page));
    });
  }

  function markThumbs() {
    if (!thumbButtons || thumbs.hidden) return;
    for (const button of thumbs.querySelectorAll('.current')) button.classList.remove('current');
    const view = viewOf(current);
    for (const page of view) thumbButtons[page].classList.add('current');
    thumbButtons[view[0]].scrollIntoView({ block: 'nearest', inline: 'center' });
  }

  $('thumbs-toggle').addEventListener('click', () => {
    thumbs.hidden = !thumbs.hidden;
    $('thumbs-toggle').setAttribute('aria-pressed', String(!thumbs.hidden));
    if (!thumbButtons) makeThumbs();
    flip.update();
    markThumbs();
    applyZoom();
  });

  showDirection();
  shown(fromFlip(flip.getCurrentPageIndex()));
  applyZoom();
})();
