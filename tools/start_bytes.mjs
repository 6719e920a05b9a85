// What a start costs in bytes, as the server sends them: the responses a
// page had taken in by its first frame, and everything the app is.
//
// The browser names what it fetched (its resource timing, the document
// included) and when each response ended; the sizes are those of the
// build's own .br and .gz copies (tools/precompress.mjs), which is what the
// server sends: brotli to a browser that takes it, as Chromium does, and
// gzip to one that takes only gzip. Exact, so a budget on them is no timed
// assert.
import { readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { sent_body } from './serve.mjs';

// The budget the test command holds the bytes before the first frame to
// (brotli), and the aims the work answers to.
export const first_frame_budget_br = 56 * 1024;

// In the page (page.evaluate): the paths whose responses ended by the first
// frame, the document's first.
export function fetched_by_first_frame() {
  const first = window.rollbookStats.firstFrame;
  const nav = performance.getEntriesByType('navigation')[0];
  const paths = [new URL(nav.name).pathname];
  for (const r of performance.getEntriesByType('resource')) {
    if (r.responseEnd <= first && r.transferSize > 0 && new URL(r.name).origin === location.origin)
      paths.push(new URL(r.name).pathname);
  }
  return paths;
}

// The file of `site` a request path is served from.
const file_of = (site, path) => join(site, path.endsWith('/') ? path + 'index.html' : path);

// The bytes the server sends for these paths: { br, gzip }.
export async function sent_for(site, paths) {
  let br = 0, gzip = 0;
  for (const p of new Set(paths)) {
    const f = file_of(site, p);
    br += (await sent_body(f, 'br')).length;
    gzip += (await sent_body(f, 'gzip')).length;
  }
  return { br, gzip };
}

// Every file of the site as a request path (the build's .gz and .br copies
// are what the server sends, not files of their own).
export function app_paths(site) {
  const out = [];
  const walk = (d) => {
    for (const f of readdirSync(d)) {
      const p = join(d, f);
      if (statSync(p).isDirectory()) walk(p);
      else if (!f.endsWith('.gz') && !f.endsWith('.br')) out.push('/' + relative(site, p).split('\\').join('/'));
    }
  };
  walk(site);
  return out;
}

// The time from a press on the canvas at canvas pixel (x, y) to the end of
// the frame that took it (its canvas copy done; the browser paints it at the
// end of that animation frame), in ms, by the page's clock. A real mouse
// press, through the browser's own input.
export async function tap_to_frame(page, x, y) {
  await page.evaluate(() => {
    const t = (window.__tap = { pressed: 0, drawn: 0 });
    window.addEventListener('mousedown', (e) => { t.pressed = e.timeStamp; }, { capture: true, once: true });
    const proto = CanvasRenderingContext2D.prototype;
    const put = proto.putImageData;
    proto.putImageData = function (...a) {
      put.apply(this, a);
      if (t.pressed > 0 && !t.drawn && this.canvas.id === 'canvas') {
        t.drawn = performance.now();
        proto.putImageData = put;
      }
    };
  });
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + ((x + 0.5) * box.width) / 256, box.y + ((y + 0.5) * box.height) / 480);
  await page.waitForFunction(() => window.__tap.drawn > 0, null, { polling: 10 });
  return page.evaluate(() => window.__tap.drawn - window.__tap.pressed);
}
