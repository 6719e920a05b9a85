// The start in two parts: a press before the rest of the app is in waits,
// shows that it waits, and acts once, when the rest comes; the worker keeps
// both parts, so a first visit closed before the page fetched the rest still
// gives an offline start.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { App, start } from './app.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const rest = '**/rollbook.more.wasm';
const waiting = () => ({
  class: document.documentElement.classList.contains('rb-waiting'),
  busy: document.documentElement.getAttribute('aria-busy'),
  rest: window.rbRest,
});

// A page whose own requests for the rest are held until `release` is called.
async function page_holding_rest(context) {
  const page = await context.newPage();
  let release;
  const released = new Promise((ok) => { release = ok; });
  await page.route(rest, async (route) => { await released; await route.continue(); });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return { page, release, errors };
}

// The first picture is up (the page's own parts come with the rest).
async function first_picture(page) {
  await page.waitForFunction(() => window.rollbookStats && window.rollbookStats.frames > 0, null,
                             { polling: 20, timeout: 10000 });
}

describe('a start in two parts', () => {
  test('a press before the rest is in waits, shows it, then acts once', async () => {
    // Wide enough that the page's tools stand beside the canvas, not behind its menu.
    const context = await env.browser.newContext({ viewport: { width: 1280, height: 1000 } });
    await context.addInitScript(() => {
      const raf = window.requestAnimationFrame.bind(window);
      const f = (window.__frames = { pending: 0 });
      window.requestAnimationFrame = (cb) => { f.pending++; return raf((t) => { f.pending--; cb(t); }); };
    });
    try {
      const { page, release, errors } = await page_holding_rest(context);
      await page.goto(env.url);
      await first_picture(page);
      const app = new App(page, context, errors);
      const shown = await app.picture();

      // The D20 opens its overlay: held while the rest is out.
      const p = await app.point(191, 287);
      await page.mouse.click(p.x, p.y);
      assert.deepEqual(await page.evaluate(waiting), { class: true, busy: 'true', rest: 'loading' });
      assert.equal(await app.picture(), shown, 'nothing acted yet');
      // A button of the page's waits too: Export says nothing yet.
      const status = page.locator('#status');
      const said = await status.textContent();
      await page.click('#export');
      assert.equal(await status.textContent(), said);

      release();
      await app.settled();
      assert.deepEqual(await page.evaluate(waiting), { class: false, busy: null, rest: 'in' });
      const opened = await app.picture();
      assert.notEqual(opened, shown, 'the held press acted');
      assert.equal(await status.textContent(), 'Nothing saved yet.');
      // Once: a second press closes the overlay again.
      await app.click(191, 287);
      assert.equal(await app.picture(), shown);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('the worker keeps both parts: offline, the next start is whole', async () => {
    const context = await env.browser.newContext({ viewport: { width: 390, height: 844 } });
    try {
      const first = await page_holding_rest(context);
      await first.page.goto(env.url);
      await first_picture(first.page);
      await first.page.evaluate(() => navigator.serviceWorker.ready);
      const kept = await first.page.evaluate(async () => {
        const names = await caches.keys();
        const c = await caches.open(names.find((n) => n.startsWith('rollbook-')));
        return (await c.keys()).map((r) => new URL(r.url).pathname);
      });
      for (const part of ['/rollbook.more.wasm', '/page.more.js'])
        assert.ok(kept.includes(part), `the worker keeps ${part}: ${kept}`);
      await first.page.close();  // before the page itself had the rest

      await context.setOffline(true);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(env.url);
      await page.waitForFunction(() => window.rbRest === 'in', null, { polling: 20 });
      // The History's panel, of the page's scripts that come with the rest, is there.
      assert.equal(await page.evaluate(() => typeof window.rbHistory), 'function');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
