// Folvenn's page-turning reader: shows window.folvennBook (book.js) with page-flip (St.PageFlip).
// Page n of the book is numbered n: page 0 is the cover, named 封面, and shows alone, then the
// spreads 1–2, 3–4, … up to the last page, whose number is the count given as "共 N 页".
(function () {
  'use strict';

  const book = window.folvennBook;
  const pages = book.pages;
  const count = pages.length;
  const lastNumber = count - 1;

  // Pictures are drawn for the pages up to AHEAD after those shown and BEHIND before them, and let
  // go two further away, so that a reader holds as few on page 1,000 as on the cover.
  const AHEAD = 6;
  const BEHIND = 2;
  const MIN_ZOOM = 1;
  const MAX_ZOOM = 5;
  const ZOOM_STEP = 1.5;
  // A finger moving this far sideways turns the page; a shorter move lets it fall back.
  const TURN_DISTANCE = 40;
  const DOUBLE_TAP = { time: 350, distance: 30 };

  const $ = (id) => document.getElementById(id);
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
  // The page the reader is at: the one named by the address or the go-to box, else the lowest of
  // those shown. A new layout shows it, whichever spread page-flip would show.
  let anchor = 0;
  let flipping = false;
  // page-flip reports the page it shows while it is being set up or reordered, before the order
  // is known here: those reports are not followed.
  let following = false;
  const zoom = { scale: 1, x: 0, y: 0 };

  document.body.classList.add('reader');

  // ---- numbers ----

  const pageName = (page) => (page === 0 ? '封面' : `第 ${page} 页`);

  // The lines printed on a page, in print order, each { text, box: [x, y, width, height] } in the
  // picture's pixels; book.js lists them for the pages that have words.
  const linesOf = (page) => pages[page].lines || [];
  // What a page's picture is read as: its words, or its name when it has none.
  const readAs = (page) => linesOf(page).map((line) => line.text).join('\n') || pageName(page);

  function viewName(view) {
    if (view[0] === 0) return '封面';
    return view.length === 2 ? `第 ${view[0]}–${view[1]} 页` : `第 ${view[0]} 页`;
  }

  const numbered = lastNumber === 1 ? '1' : `1–${lastNumber}`;
  const numbersWanted = lastNumber === 0 ? '请输入 封面' : `请输入 封面 或 ${numbered} 的页码`;

  // The page typed in the go-to box: 封面 or a number, full-width digits as well; null if none.
  function pageTyped(text) {
    const typed = text.trim().replace(/[０-９]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0));
    if (typed === '封面') return 0;
    return /^\d+$/.test(typed) && Number(typed) <= lastNumber ? Number(typed) : null;
  }

  // ---- pictures ----

  // A picture is decoded into an ImageBitmap of the size it is shown at and handed to a canvas,
  // which lets go of it with the canvas. An <img> leaves its decoded copy in Chromium's compositor
  // cache long after the element let go of it: a few hundred pages in, that held as much as a page
  // that loads every picture.
  const drawings = new WeakMap(); // holder element → { wanted, shown } as "width×height"

  function drawPicture(holder, page, [width, height]) {
    const size = `${width}x${height}`;
    let drawing = drawings.get(holder);
    if (!drawing) {
      drawing = { wanted: null, shown: null };
      drawings.set(holder, drawing);
    }
    if (drawing.shown === size) drawing.wanted = null; // another size on its way is not wanted now
    if (drawing.shown === size || drawing.wanted === size) return;
    drawing.wanted = size;
    const source = new Image();
    source.onload = () => {
      if (drawing.wanted !== size) return;
      createImageBitmap(source, { resizeWidth: width, resizeHeight: height, resizeQuality: 'high' }).then(
        (bitmap) => {
          if (drawing.wanted !== size) {
            bitmap.close();
            return;
          }
          let canvas = holder.querySelector('canvas');
          if (!canvas) {
            canvas = document.createElement('canvas');
            holder.append(canvas);
          }
          [canvas.width, canvas.height] = [bitmap.width, bitmap.height];
          canvas.getContext('bitmaprenderer').transferFromImageBitmap(bitmap);
          drawing.wanted = null;
          drawing.shown = size;
          holder.classList.add('drawn');
        },
        () => {}
      );
    };
    source.src = pages[page].file;
  }

  // Lets go of the picture in holder; one still on its way is dropped when it comes.
  function letGoOfPicture(holder) {
    const drawing = drawings.get(holder);
    if (!drawing) return;
    drawings.delete(holder);
    drawing.wanted = 'let go';
    const canvas = holder.querySelector('canvas');
    if (canvas) {
      canvas.getContext('bitmaprenderer').transferFromImageBitmap(null);
      canvas.remove();
    }
    holder.classList.remove('drawn');
  }

  // The picture's size in pixels shown cssWidth wide, factor times enlarged, at most its own.
  function pixelsFor(page, cssWidth, factor = 1) {
    const { width, height } = pages[page];
    const scale = Math.min(1, (cssWidth * window.devicePixelRatio * factor) / width);
    return [Math.max(1, Math.round(width * scale)), Math.max(1, Math.round(height * scale))];
  }

  // ---- pages ----

  const pageBoxes = pages.map((page, index) => {
    const box = document.createElement('div');
    box.className = 'page';
    const sheet = document.createElement('div');
    sheet.className = 'sheet';
    sheet.dataset.number = index === 0 ? '封面' : String(index);
    sheet.setAttribute('role', 'img');
    sheet.setAttribute('aria-label', readAs(index));
    box.append(sheet);
    return box;
  });
  const sheetOf = (page) => pageBoxes[page].firstChild;
  const held = new Set(); // pages whose pictures are drawn or on their way

  // Whether a page stands left of the spine in a spread: odd pages from left to right, even ones
  // (the cover, alone or not, too) from right to left.
  const standsLeft = (page) => (page % 2 === 1) !== rtl;

  // Where a page's sheet stands in its box: at the shape of its picture, as large as its half of
  // the spread allows (the whole stage when one page shows at a time), against the spine.
  function sheetRect(page) {
    const r = flip.getBoundsRect();
    const block = flip.getUI().getDistElement();
    const { width: w, height: h } = pages[page];
    const spine = r.left + r.pageWidth;
    let areaLeft;
    let areaWidth;
    if (portrait()) [areaLeft, areaWidth] = [-spine, block.clientWidth];
    else if (standsLeft(page)) [areaLeft, areaWidth] = [-r.left, spine];
    else [areaLeft, areaWidth] = [0, block.clientWidth - spine];
    const scale = Math.min(areaWidth / w, block.clientHeight / h);
    const [width, height] = [w * scale, h * scale];
    let left = 0;
    if (portrait()) left = areaLeft + (areaWidth - width) / 2;
    else if (standsLeft(page)) left = r.pageWidth - width;
    return { left, top: (r.height - height) / 2, width, height };
  }

  // The left edge of a page's box in the book while it shows.
  function boxLeft(page) {
    const r = flip.getBoundsRect();
    return !portrait() && standsLeft(page) ? r.left : r.left + r.pageWidth;
  }

  function placeSheet(page) {
    const rect = sheetRect(page);
    const style = sheetOf(page).style;
    style.left = `${rect.left}px`;
    style.top = `${rect.top}px`;
    style.width = `${rect.width}px`;
    style.height = `${rect.height}px`;
    return rect;
  }

  // Draws the pages near those shown at the size they show (the shown ones enlarged as zoomed) and
  // lets go of those further away.
  function showPictures() {
    const view = viewOf(current);
    const [lo, hi] = [Math.max(0, current - BEHIND), Math.min(lastNumber, lastShown() + AHEAD)];
    for (let page = lo; page <= hi; page++) {
      const rect = placeSheet(page);
      const factor = view.includes(page) ? Math.ceil(zoom.scale) : 1;
      drawPicture(sheetOf(page), page, pixelsFor(page, rect.width, factor));
      held.add(page);
    }
    for (const page of held) {
      if (page < lo - 2 || page > hi + 2) {
        letGoOfPicture(sheetOf(page));
        held.delete(page);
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

  anchor = startPage();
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
    startPage: toFlip(anchor),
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

  // In one page at a time, page-flip turns a copy of the page forward; the copy of a canvas is
  // blank until its picture is copied too.
  function copyPicturesOfCopies() {
    const pageClass = Object.getPrototypeOf(flip.getPage(0));
    const newCopy = pageClass.newTemporaryCopy;
    pageClass.newTemporaryCopy = function () {
      const fresh = this.getTemporaryCopy() === null;
      const copy = newCopy.call(this);
      const from = this.getElement().querySelector('canvas');
      const to = copy.getElement().querySelector('canvas');
      if (fresh && copy !== this && from && to) {
        [to.width, to.height] = [from.width, from.height];
        to.getContext('2d').drawImage(from, 0, 0);
      }
      return copy;
    };
  }

  // A window that changes size during a turn ends the turn first, so that the new layout shows
  // the page the turn went to; it runs before page-flip's own handler, added with its pages.
  window.addEventListener('resize', () => {
    dropFingers();
    flip.getRender().finishAnimation();
  });

  flip.on('flip', (e) => {
    redraw();
    if (count === 1 && !rtl && !portrait()) standAsCover();
    if (!following) return;
    const page = fromFlip(e.data);
    if (flip.getState() !== 'read') anchor = viewOf(page)[0]; // a turn ended
    if (!viewOf(page).includes(anchor)) flip.turnToPage(toFlip(anchor)); // page-flip laid its spreads out anew
    else shown(page);
  });
  flip.on('changeState', (e) => {
    redraw();
    flipping = e.data !== 'read';
    bookBox.setAttribute('aria-busy', String(flipping));
  });
  for (const event of ['init', 'update', 'changeOrientation']) flip.on(event, redraw);
  flip.loadFromHTML(flipOrder());
  readInOrder();
  keepDrawingCheap();
  copyPicturesOfCopies();
  window.addEventListener('resize', () => {
    redraw();
    showPictures();
    applyZoom();
  });

  // page-flip takes the pages in its own order, a right-to-left book's back to front; put back in
  // the book's order they are read aloud from the first, and page-flip places them all the same.
  function readInOrder() {
    flip.getUI().getDistElement().append(...pageBoxes);
  }

  // page-flip shows the only page of a book on the left, where a last page stands.
  function standAsCover() {
    const render = flip.getRender();
    const page = render.leftPage || render.rightPage;
    render.setLeftPage(null);
    render.setRightPage(page);
  }

  // ---- what is shown ----

  function shown(page) {
    current = viewOf(page)[0];
    const view = viewOf(current);
    numberBox.textContent = `${viewName(view)} / 共 ${lastNumber} 页`;
    readSpreadAloud(view);
    showButtons();
    showPictures();
    markThumbs();
    followInAddress();
  }

  const spreadWords = $('spread-words');
  let spreadRead = null; // the pages last shown, as "1,2"

  // A spread that comes to show is read aloud, its pages' words or else their names; the first is
  // read with the page itself.
  function readSpreadAloud(view) {
    const pagesShown = view.join();
    if (spreadRead !== null && pagesShown !== spreadRead) spreadWords.textContent = view.map(readAs).join('\n');
    spreadRead = pagesShown;
  }

  // Turning is held while zoomed.
  function showButtons() {
    const back = zoomed() || current === 0;
    const forward = zoomed() || lastShown() === lastNumber;
    $('first').disabled = $('prev').disabled = back;
    $('last').disabled = $('next').disabled = forward;
    sideLeft.disabled = rtl ? forward : back;
    sideRight.disabled = rtl ? back : forward;
    sideLeft.setAttribute('aria-label', rtl ? '下一页' : '上一页');
    sideRight.setAttribute('aria-label', rtl ? '上一页' : '下一页');
    $('zoom-in').disabled = zoom.scale >= MAX_ZOOM;
    $('zoom-out').disabled = $('zoom-fit').disabled = !zoomed();
  }

  // ---- turning ----

  // page-flip aims its turns at points outside the corners where a click has to land when clicks
  // only turn pages there: its own swipes could never turn back.
  function flipBy(turn) {
    const settings = flip.getSettings();
    settings.disableFlipByClick = false;
    turn('bottom');
    settings.disableFlipByClick = true;
  }

  // Turns the page on the right over to the left (page-flip's forward), or back.
  function flipLeftward(leftward) {
    if (zoomed()) return;
    flipBy(leftward ? (corner) => flip.flipNext(corner) : (corner) => flip.flipPrev(corner));
  }

  const turnForward = () => flipLeftward(!rtl);
  const turnBack = () => flipLeftward(rtl);

  function turnTo(page) {
    if (zoomed() || !Number.isInteger(page)) return;
    const target = Math.min(Math.max(page, 0), lastNumber);
    flip.getRender().finishAnimation();
    anchor = target;
    if (viewOf(current).includes(target)) shown(current);
    else flip.turnToPage(toFlip(target));
  }

  // A page asked for by number is turned to even from a zoomed view, which goes back to fit.
  function jumpTo(page) {
    fit();
    turnTo(page);
  }

  // The side buttons and the arrows turn the page on their side.
  const turnLeft = () => flipLeftward(false);
  const turnRight = () => flipLeftward(true);

  $('first').addEventListener('click', () => turnTo(0));
  $('prev').addEventListener('click', turnBack);
  $('next').addEventListener('click', turnForward);
  $('last').addEventListener('click', () => turnTo(lastNumber));
  sideLeft.addEventListener('click', turnLeft);
  sideRight.addEventListener('click', turnRight);

  // A page that is not in the book stays where it is and says what it wants, in the box.
  $('goto').addEventListener('submit', (e) => {
    e.preventDefault();
    const page = pageTyped(gotoBox.value);
    if (page === null) {
      gotoBox.setCustomValidity(numbersWanted);
      gotoBox.setAttribute('aria-invalid', 'true');
      gotoBox.reportValidity();
      gotoBox.focus();
      return;
    }
    jumpTo(page);
    gotoBox.value = '';
    gotoBox.blur();
  });

  gotoBox.addEventListener('input', () => {
    gotoBox.setCustomValidity('');
    gotoBox.removeAttribute('aria-invalid');
  });

  const keys = {
    ArrowLeft: turnLeft,
    ArrowRight: turnRight,
    ArrowUp: turnBack,
    ArrowDown: turnForward,
    PageUp: turnBack,
    PageDown: turnForward,
    Home: () => turnTo(0),
    End: () => turnTo(lastNumber),
    '+': () => zoomBy(ZOOM_STEP),
    '=': () => zoomBy(ZOOM_STEP),
    '-': () => zoomBy(1 / ZOOM_STEP),
    0: fit,
    Escape: fit,
  };
  const panKeys = { ArrowLeft: [40, 0], ArrowRight: [-40, 0], ArrowUp: [0, 40], ArrowDown: [0, -40] };

  document.addEventListener('keydown', (e) => {
    if (e.defaultPrevented || e.target instanceof HTMLInputElement || e.altKey || e.ctrlKey || e.metaKey) return;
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
    return page === null ? 0 : Math.min(page, lastNumber);
  }

  function pageInAddress() {
    const match = /^#page=(\d+)$/.exec(location.hash);
    return match ? Number(match[1]) : null;
  }

  // location.replace keeps turning out of the history; the history API throws on file://.
  function followInAddress() {
    if (pageInAddress() !== anchor) location.replace(`#page=${anchor}`);
  }

  window.addEventListener('hashchange', () => {
    const page = pageInAddress();
    if (page !== null && page !== anchor) jumpTo(page);
  });

  // ---- right to left ----

  function showDirection() {
    $('rtl-toggle').setAttribute('aria-pressed', String(rtl));
    thumbs.dir = rtl ? 'rtl' : 'ltr';
  }

  $('rtl-toggle').addEventListener('click', () => {
    fit();
    rtl = !rtl;
    showDirection();
    following = false;
    flip.getSettings().showCover = coverAlone();
    flip.updateFromHtml(flipOrder());
    readInOrder();
    following = true;
    flip.turnToPage(toFlip(anchor));
  });

  // ---- zoom and panning ----

  function zoomed() {
    return zoom.scale > MIN_ZOOM;
  }

  // The sheets shown, as a rectangle inside the zoom layer, unscaled.
  function pagesRect() {
    const r = flip.getBoundsRect();
    const rects = viewOf(current).map((page) => {
      const sheet = sheetRect(page);
      const x0 = boxLeft(page) + sheet.left;
      const y0 = r.top + sheet.top;
      return { x0, y0, x1: x0 + sheet.width, y1: y0 + sheet.height };
    });
    return {
      x0: Math.min(...rects.map((s) => s.x0)),
      y0: Math.min(...rects.map((s) => s.y0)),
      x1: Math.max(...rects.map((s) => s.x1)),
      y1: Math.max(...rects.map((s) => s.y1)),
    };
  }

  let drawnFactor = 1; // how much the shown pictures are enlarged as drawn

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
    if (Math.ceil(s) !== drawnFactor) {
      drawnFactor = Math.ceil(s);
      showPictures();
    }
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

  // A double click or a double tap.
  function toggleZoomAt(px, py) {
    if (zoomed()) fit();
    else zoomAt(2, px, py);
  }

  $('zoom-in').addEventListener('click', () => zoomBy(ZOOM_STEP));
  $('zoom-out').addEventListener('click', () => zoomBy(1 / ZOOM_STEP));
  $('zoom-fit').addEventListener('click', fit);

  function stagePoint(p) {
    const r = stage.getBoundingClientRect();
    return [p.clientX - r.left, p.clientY - r.top];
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
    toggleZoomAt(...stagePoint(e));
  });

  // While zoomed, mouse presses and moves pan the pages and never reach page-flip, which would
  // turn them.
  let grab = null;

  function startPan(e) {
    if (!zoomed() || e.target.closest('.side')) return;
    e.stopPropagation();
    e.preventDefault();
    grab = { x: e.clientX, y: e.clientY };
    stage.classList.add('panning');
  }

  function movePan(e) {
    if (!zoomed()) return;
    e.stopPropagation();
    if (!grab) return;
    panBy(e.clientX - grab.x, e.clientY - grab.y);
    grab = { x: e.clientX, y: e.clientY };
  }

  function endPan(e) {
    if (!zoomed()) return;
    e.stopPropagation();
    grab = null;
    stage.classList.remove('panning');
  }

  stage.addEventListener('mousedown', startPan, true);
  window.addEventListener('mousemove', movePan, true);
  window.addEventListener('mouseup', endPan, true);

  // ---- fingers ----

  // Every touch on the stage is the reader's and never page-flip's, whose swipes cannot turn back
  // and whose drags turn whichever way the finger first landed. One finger pulls the page the
  // way it moves and turns it once moved far enough, or pans while zoomed; two fingers zoom and
  // pan; a double tap zooms in or back.
  let fingers = null; // what the fingers on the stage do: press, fold, pan, pinch or nothing
  let lastTap = null;

  const pointOf = (t) => ({ x: t.clientX, y: t.clientY });
  const findTouch = (list, id) => [...list].find((t) => t.identifier === id);

  // A point in page-flip's coordinates, those of its block.
  function blockPoint(p) {
    const r = flip.getUI().getDistElement().getBoundingClientRect();
    return { x: p.x - r.left, y: p.y - r.top };
  }

  function startPinch(list) {
    dropFingers();
    const [a, b] = [pointOf(list[0]), pointOf(list[1])];
    const [mx, my] = stagePoint({ clientX: (a.x + b.x) / 2, clientY: (a.y + b.y) / 2 });
    fingers = {
      kind: 'pinch',
      ids: [list[0].identifier, list[1].identifier],
      distance: Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)),
      scale: zoom.scale,
      // the spot of the unscaled layer under the fingers
      spot: {
        x: (mx - zoomLayer.offsetLeft - zoom.x) / zoom.scale,
        y: (my - zoomLayer.offsetTop - zoom.y) / zoom.scale,
      },
    };
  }

  function pinchTo(list) {
    const [ta, tb] = fingers.ids.map((id) => findTouch(list, id));
    if (!ta || !tb) return;
    const [a, b] = [pointOf(ta), pointOf(tb)];
    const [mx, my] = stagePoint({ clientX: (a.x + b.x) / 2, clientY: (a.y + b.y) / 2 });
    const spread = Math.hypot(a.x - b.x, a.y - b.y) / fingers.distance;
    const s = Math.min(Math.max(fingers.scale * spread, MIN_ZOOM), MAX_ZOOM);
    zoom.scale = s < MIN_ZOOM * 1.05 ? MIN_ZOOM : s;
    zoom.x = mx - zoomLayer.offsetLeft - fingers.spot.x * zoom.scale;
    zoom.y = my - zoomLayer.offsetTop - fingers.spot.y * zoom.scale;
    applyZoom();
  }

  // Starts pulling the page that turns leftward (over from the right) or rightward, from the
  // edge it turns from, at the finger's height; false if no page turns that way.
  function startFold(leftward, at) {
    flip.getRender().finishAnimation();
    const r = flip.getBoundsRect();
    const y = Math.min(Math.max(blockPoint(at).y, r.top + 1), r.top + r.height - 1);
    let x = r.left + r.width - 1;
    if (!leftward) x = portrait() ? r.left + r.pageWidth + 1 : r.left + 1;
    const controller = flip.getFlipController();
    if (!controller.start({ x, y })) return false;
    controller.fold(blockPoint(at));
    return true;
  }

  // Lets go of the page being pulled: it turns, or falls back. (page-flip's own rule, turning once
  // the corner passed the spine, turns every page pulled back one at a time.)
  function releaseFold(turn) {
    const controller = flip.getFlipController();
    const calc = controller.getCalculation();
    if (!calc) return;
    const r = flip.getBoundsRect();
    const y = calc.getCorner() === 'bottom' ? r.height : 0;
    controller.animateFlippingTo(calc.getPosition(), { x: turn ? -r.pageWidth : r.pageWidth, y }, turn);
  }

  // A page being pulled falls back, as when the window changes size or a second finger lands.
  function dropFingers() {
    if (fingers && fingers.kind === 'fold') releaseFold(false);
    fingers = null;
  }

  function tapped(at, time) {
    const before = lastTap;
    lastTap = { ...at, time };
    const close = before && Math.hypot(at.x - before.x, at.y - before.y) < DOUBLE_TAP.distance;
    if (close && time - before.time < DOUBLE_TAP.time) {
      lastTap = null;
      toggleZoomAt(...stagePoint({ clientX: at.x, clientY: at.y }));
    }
  }

  stage.addEventListener(
    'touchstart',
    (e) => {
      if (e.target.closest('.side')) return;
      e.preventDefault();
      e.stopPropagation();
      if (e.touches.length >= 2) {
        startPinch(e.touches);
      } else if (!fingers) {
        const t = e.changedTouches[0];
        fingers = { kind: zoomed() ? 'pan' : 'press', id: t.identifier, start: pointOf(t), last: pointOf(t) };
      }
    },
    { capture: true, passive: false }
  );

  window.addEventListener(
    'touchmove',
    (e) => {
      if (!fingers) return;
      e.preventDefault();
      e.stopPropagation();
      if (fingers.kind === 'pinch') {
        pinchTo(e.touches);
        return;
      }
      const t = findTouch(e.touches, fingers.id);
      if (!t) return;
      const at = pointOf(t);
      const [dx, dy] = [at.x - fingers.start.x, at.y - fingers.start.y];
      if (fingers.kind === 'press' && Math.max(Math.abs(dx), Math.abs(dy)) > 10) {
        const leftward = dx < 0;
        if (Math.abs(dx) > Math.abs(dy) && startFold(leftward, at)) Object.assign(fingers, { kind: 'fold', leftward });
        else fingers.kind = 'none';
      } else if (fingers.kind === 'fold') {
        flip.getFlipController().fold(blockPoint(at));
      } else if (fingers.kind === 'pan') {
        panBy(at.x - fingers.last.x, at.y - fingers.last.y);
      }
      fingers.last = at;
    },
    { capture: true, passive: false }
  );

  function endTouch(e) {
    if (!fingers) return;
    e.stopPropagation();
    if (e.touches.length > 0) {
      // A pinch that loses a finger pans with the other while zoomed.
      if (fingers.kind === 'pinch') {
        const t = e.touches[0];
        fingers = { kind: zoomed() ? 'pan' : 'none', id: t.identifier, start: pointOf(t), last: pointOf(t) };
      }
      return;
    }
    const ended = fingers;
    fingers = null;
    const t = findTouch(e.changedTouches, ended.id);
    const at = t ? pointOf(t) : ended.last;
    const moved = at.x - ended.start.x;
    const still = Math.hypot(moved, at.y - ended.start.y) <= 10;
    if (ended.kind === 'fold') releaseFold((ended.leftward ? -moved : moved) >= TURN_DISTANCE);
    else if (still && (ended.kind === 'press' || ended.kind === 'pan')) tapped(at, e.timeStamp);
  }

  window.addEventListener('touchend', endTouch, true);
  window.addEventListener('touchcancel', endTouch, true);

  // ---- thumbnails ----

  let thumbButtons = null;
  let thumbStop = null; // the one thumbnail Tab stops at; the arrows move in the strip

  // Thumbnails are made when first shown; their pictures are drawn when scrolled near and let go
  // when scrolled away.
  function makeThumbs() {
    const near = new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          const picture = entry.target.firstChild;
          const page = Number(entry.target.dataset.page);
          if (entry.isIntersecting) drawPicture(picture, page, pixelsFor(page, picture.getBoundingClientRect().width));
          else letGoOfPicture(picture);
        }
      },
      { root: thumbs, rootMargin: '0px 400px' }
    );
    thumbButtons = pages.map((page, index) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'thumb';
      button.tabIndex = -1;
      button.dataset.page = String(index);
      button.title = pageName(index);
      button.setAttribute('aria-label', pageName(index));
      const picture = document.createElement('span');
      picture.className = 'thumb-picture';
      picture.style.aspectRatio = `${page.width} / ${page.height}`;
      const caption = document.createElement('span');
      caption.textContent = index === 0 ? '封面' : String(index);
      button.append(picture, caption);
      near.observe(button);
      return button;
    });
    thumbs.append(...thumbButtons);
    thumbs.addEventListener('click', (e) => {
      const button = e.target.closest('.thumb');
      if (button) jumpTo(Number(button.dataset.page));
    });
    thumbs.addEventListener('keydown', (e) => {
      const button = e.target.closest('.thumb');
      const page = button && Number(button.dataset.page);
      const moves = { Home: 0, End: lastNumber };
      moves[rtl ? 'ArrowLeft' : 'ArrowRight'] = page + 1;
      moves[rtl ? 'ArrowRight' : 'ArrowLeft'] = page - 1;
      if (!button || !(e.key in moves) || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      const to = Math.min(Math.max(moves[e.key], 0), lastNumber);
      stopAtThumb(to);
      thumbButtons[to].focus();
      thumbButtons[to].scrollIntoView({ block: 'nearest', inline: 'nearest' });
    });
  }

  function stopAtThumb(page) {
    if (thumbStop !== null) thumbButtons[thumbStop].tabIndex = -1;
    thumbButtons[page].tabIndex = 0;
    thumbStop = page;
  }

  function markThumbs() {
    if (!thumbButtons || thumbs.hidden) return;
    for (const button of thumbs.querySelectorAll('.current')) {
      button.classList.remove('current');
      button.removeAttribute('aria-current');
    }
    const view = viewOf(current);
    for (const page of view) {
      thumbButtons[page].classList.add('current');
      thumbButtons[page].setAttribute('aria-current', 'true');
    }
    if (!thumbs.contains(document.activeElement)) stopAtThumb(view[0]);
    thumbButtons[view[0]].scrollIntoView({ block: 'nearest', inline: 'center' });
  }

  $('thumbs-toggle').addEventListener('click', () => {
    thumbs.hidden = !thumbs.hidden;
    $('thumbs-toggle').setAttribute('aria-pressed', String(!thumbs.hidden));
    if (!thumbButtons) makeThumbs();
    relayout();
  });

  // The stage changed its size while the window did not: page-flip and the pictures follow.
  function relayout() {
    flip.update();
    markThumbs();
    showPictures();
    applyZoom();
  }

  // ---- search ----

  // Words compare as the program's own search compares them: Latin letters in any case, and the
  // full-width and half-width forms of a character, are one.
  const fold = (text) => text.normalize('NFKC').toLowerCase();
  const searchForm = $('search');
  const searchBox = $('search-words');
  const searchStatus = $('search-status');
  const searchToggle = $('search-toggle');
  const withoutWords = pages.filter((_, n) => linesOf(n).length === 0).length;
  let foldedLines = null; // every page's lines folded, made at the first search
  let search = null; // { typed, hits: [{ page, line }], at }
  // The line found, outlined on its page's sheet in shares of the page: it keeps its place on the
  // picture at any size.
  const hitBox = document.createElement('div');
  hitBox.className = 'hit';

  // The lines holding every word typed (the parts between spaces), in page and print order.
  function findHits(words) {
    foldedLines ??= pages.map((_, n) => linesOf(n).map((line) => fold(line.text)));
    const hits = [];
    foldedLines.forEach((lines, page) =>
      lines.forEach((line, n) => {
        if (words.every((word) => line.includes(word))) hits.push({ page, line: n });
      })
    );
    return hits;
  }

  // Turns to the next line found (step 1) or the one before (-1), round the book; words typed
  // anew are looked for from the pages shown on, or back from them.
  function searchStep(step) {
    const typed = searchBox.value;
    const words = fold(typed).split(/\s+/).filter(Boolean);
    if (words.length === 0) {
      endSearch();
      return;
    }
    if (search && search.typed === typed) {
      search.at = (search.at + step + search.hits.length) % search.hits.length;
    } else {
      const hits = findHits(words);
      let at = step > 0 ? hits.findIndex((hit) => hit.page >= current) : hits.findLastIndex((hit) => hit.page <= lastShown());
      if (at < 0) at = step > 0 ? 0 : hits.length - 1;
      search = { typed, hits, at };
    }
    showHit();
  }

  function showHit() {
    const { hits, at } = search;
    const unsearched = withoutWords > 0 ? `；有 ${withoutWords} 页没有文字可搜索` : '';
    if (hits.length === 0) {
      hitBox.remove();
      searchStatus.textContent = `没有找到${unsearched}`;
      search = null; // nothing to step through: Enter looks again
      return;
    }
    const { page, line } = hits[at];
    const [x, y, width, height] = linesOf(page)[line].box;
    const size = pages[page];
    const share = (part, whole) => `${(part / whole) * 100}%`;
    Object.assign(hitBox.style, {
      left: share(x, size.width),
      top: share(y, size.height),
      width: share(width, size.width),
      height: share(height, size.height),
    });
    sheetOf(page).append(hitBox);
    searchStatus.textContent = `第 ${at + 1} 个，共 ${hits.length} 个${unsearched}`;
    jumpTo(page);
  }

  function endSearch() {
    search = null;
    hitBox.remove();
    searchStatus.textContent = '';
  }

  function showSearch(open) {
    const focused = searchForm.contains(document.activeElement);
    searchForm.hidden = !open;
    searchToggle.setAttribute('aria-expanded', String(open));
    document.body.classList.toggle('searching', open);
    if (open) {
      searchBox.focus();
    } else {
      if (focused) searchToggle.focus();
      endSearch();
    }
    relayout();
  }

  searchToggle.addEventListener('click', () => showSearch(searchForm.hidden));
  searchForm.addEventListener('submit', (e) => {
    e.preventDefault();
    searchStep(1);
  });
  $('search-prev').addEventListener('click', () => searchStep(-1));
  searchBox.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.shiftKey) searchStep(-1);
    else if (e.key === 'Escape') showSearch(false);
    else return;
    e.preventDefault();
  });

  showDirection();
  following = true;
  flip.turnToPage(toFlip(anchor));
  applyZoom();
})();
