// What the page around the canvas must hold at any size, for the browser
// tests: the canvas legible (at least 256 CSS pixels wide where the viewport
// has them, 256 device pixels across everywhere), the banner over nothing of
// the canvas or the dock, and the canvas whole on screen wherever a legible
// one fits; where none does, the page scrolls.
import assert from 'node:assert/strict';

export function meets(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
export function inside(a, w, h) {
  return a.x >= -0.01 && a.y >= -0.01 && a.x + a.width <= w + 0.01 && a.y + a.height <= h + 0.01;
}
function clip(a, b) {
  const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y);
  const x2 = Math.min(a.x + a.width, b.x + b.width), y2 = Math.min(a.y + a.height, b.y + b.height);
  return { x, y, width: Math.max(0, x2 - x), height: Math.max(0, y2 - y) };
}

// The page's own controls that are shown now, each with its box, cut to
// what a dock that scrolls in its room shows of it; `pinned` for one that
// stands still under the rows that scroll (a question waiting).
export async function page_controls(app) {
  return app.page.evaluate(() => {
    const dock = document.getElementById('dock'), d = dock.getBoundingClientRect();
    const scrolls = getComputedStyle(dock).overflowY !== 'visible';
    return [...document.querySelectorAll(
      '#dock button, #dock input:not([hidden]):not([type=radio]), #dock label[for^=mode]')]
      .filter((e) => e.offsetParent !== null && getComputedStyle(e).visibility !== 'hidden')
      .map((e) => {
        const r = e.getBoundingClientRect();
        let x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
        if (scrolls) x1 = Math.max(x1, d.left), y1 = Math.max(y1, d.top), x2 = Math.min(x2, d.right), y2 = Math.min(y2, d.bottom);
        const pinned = !!e.closest('#notice') && getComputedStyle(document.getElementById('notice')).position === 'fixed';
        return { id: e.id || e.htmlFor || e.textContent, x: x1, y: y1, width: Math.max(0, x2 - x1), height: Math.max(0, y2 - y1), pinned };
      });
  });
}

// Whether the element's centre, once scrolled into view, shows that element.
export async function topmost(app, selector) {
  return app.page.evaluate((sel) => {
    const el = document.querySelector(sel);
    el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = el.getBoundingClientRect();
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return top === el || el.contains(top) || (el.tagName === 'INPUT' && top && top.htmlFor === el.id);
  }, selector);
}

// The checks every size must pass; returns what it measured.
export async function check_layout(app, w, h, what) {
  const dpr = await app.page.evaluate(() => window.devicePixelRatio);
  const canvas = await app.page.locator('#canvas').boundingBox();
  const banner = await app.page.locator('#banner').boundingBox();
  const view = await app.page.locator('#scroller').boundingBox();
  if (w >= 256) assert.ok(canvas.width >= 256 - 0.01, `${what}: ${canvas.width} CSS px wide`);
  assert.ok(canvas.width * dpr >= 256 - 0.01, `${what}: ${canvas.width * dpr} device px across`);
  assert.ok(!meets(clip(canvas, view), banner), `${what}: the banner is off the canvas`);
  for (const c of await page_controls(app)) {
    const shown = clip(c, view);
    if (shown.width > 0 && shown.height > 0) assert.ok(!meets(shown, banner), `${what}: the banner is off ${c.id}`);
    // One that stands still is off the canvas as the rows show it, and off those rows.
    assert.ok(!meets(c, c.pinned ? clip(canvas, view) : canvas), `${what}: ${c.id} lies off the canvas`);
    if (c.pinned) assert.ok(!meets(c, view), `${what}: ${c.id} lies under the rows that scroll`);
  }
  const [scroll_h, client_h] = await app.page.evaluate(() => {
    const s = document.getElementById('scroller');
    return [s.scrollHeight, s.clientHeight];
  });
  // On screen and not scrolled out of the rows shown.
  const whole = inside(canvas, w, h) && inside({ ...canvas, x: canvas.x - view.x, y: canvas.y - view.y },
                                               view.width, view.height);
  if (whole) {
    // Narrower than a legible canvas, the canvas takes the width and the
    // dock may lie below it.
    if (w >= 256) assert.ok(scroll_h <= client_h + 1, `${what}: nothing to scroll to`);
  } else {
    // Only where no canvas 480 rows tall fits above the banner.
    assert.ok(h - 54 < 480, `${what}: a legible canvas fits, yet it is not whole on screen`);
    assert.ok(scroll_h > client_h, `${what}: the page scrolls to the rest`);
    assert.ok(view.y + view.height <= banner.y, `${what}: the scrolled rows end above the banner`);
  }
  return { canvas, dpr, whole };
}
