// What the browser tests share: the built site served on a free port of
// 127.0.0.1, Debian's chromium driven headless, and a page helper that
// presses canvas pixels and reads them back.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../tools/serve.mjs';

// The built site; ROLLBOOK_SITE names another (relative to the current folder).
export const site = process.env.ROLLBOOK_SITE
  ? resolve(process.env.ROLLBOOK_SITE)
  : fileURLToPath(new URL('../../build/web/site', import.meta.url));

function chromium_path() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Counts animation-frame requests and callbacks from outside the program.
function count_frames() {
  const raf = window.requestAnimationFrame.bind(window);
  const f = (window.__frames = { asked: 0, run: 0, pending: 0 });
  window.requestAnimationFrame = (cb) => {
    f.asked++;
    f.pending++;
    return raf((t) => {
      f.pending--;
      f.run++;
      cb(t);
    });
  };
}

export async function start(dir = site) {
  if (!existsSync(join(dir, 'index.html'))) throw new Error(`no web build in ${dir}`);
  const server = await serve(dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: chromium_path(), headless: true });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A phone-sized page with touch; its own storage, service worker and cache.
// `init` runs in the page before its own scripts.
export async function open_app(env, options = {}) {
  const { init, ...context_options } = options;
  const context = await env.browser.newContext({
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
    deviceScaleFactor: 1, acceptDownloads: true, ...context_options,
  });
  await context.addInitScript(count_frames);
  await context.addInitScript(`window.__read_record = ${read_record.toString()};`);
  await context.addInitScript(`window.__drop_records = ${drop_records.toString()};`);
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(env.url);
  const app = new App(page, context, errors);
  await app.settled();
  return app;
}

export class App {
  constructor(page, context, errors) {
    this.page = page;
    this.context = context;
    this.errors = errors;
  }

  // The first picture is up, the banner beside it, the rest of the app in
  // (where the build split it off, so no press waits for it), and the frame
  // loop has stopped.
  async settled(timeout = 10000) {
    await this.page.waitForFunction(
      () => window.rollbookStats && window.rollbookStats.frames > 0 && window.__frames.pending === 0 &&
            !document.getElementById('banner').hidden && window.rbRest !== 'loading',
      null, { timeout, polling: 20 });
  }

  async reload() {
    await this.page.reload();
    await this.settled();
  }

  // The CSS point at the centre of canvas pixel (x, y).
  async point(x, y) {
    const box = await this.page.locator('#canvas').boundingBox();
    return { x: box.x + ((x + 0.5) * box.width) / 256, y: box.y + ((y + 0.5) * box.height) / 480 };
  }

  async tap(x, y) {
    const p = await this.point(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
    await this.settled();
  }

  async click(x, y, button = 'left') {
    const p = await this.point(x, y);
    await this.page.mouse.click(p.x, p.y, { button });
    await this.settled();
  }

  // The canvas's pixels as the page shows them: [r, g, b] at (x, y).
  async pixel(x, y) {
    return this.page.evaluate(([x, y]) => {
      const d = document.getElementById('canvas').getContext('2d').getImageData(x, y, 1, 1).data;
      return [d[0], d[1], d[2]];
    }, [x, y]);
  }

  // A fingerprint of the whole canvas.
  async picture() {
    return this.page.evaluate(() => {
      const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 256, 480).data;
      let h = 2166136261;
      for (let i = 0; i < d.length; i += 4) h = Math.imul(h ^ (d[i] | (d[i + 1] << 8) | (d[i + 2] << 16)), 16777619);
      return h >>> 0;
    });
  }

  // Opens the page's menu when its controls stand behind it.
  async show_tools() {
    if (!(await this.page.locator('#export').isVisible())) await this.page.click('#menu-button');
  }

  // Closes the menu, as a player does before using the canvas again: while
  // it lies over the canvas, a press there only closes it.
  async hide_tools() {
    if (await this.page.locator('#dock.open').count()) {
      await this.page.keyboard.press('Escape');
      await this.settled();
    }
  }

  // A record of the app's durable store as it is on disk (a byte a
  // character), null when there is none: 'Save.sav', 'Unsaved.sav', 'settings'.
  async stored(name = 'Save.sav') {
    return this.page.evaluate(read_record, name);
  }

  // Waits until the record `name` as stored passes `ok` (null: none), and returns it.
  async until_stored(name, ok, timeout = 10000) {
    for (const end = Date.now() + timeout; ;) {
      const held = await this.stored(name);
      if (ok(held)) return held;
      if (Date.now() > end) throw new Error(`${name} never came to what was waited for: ${String(held).slice(0, 200)}`);
      await this.page.waitForTimeout(50);
    }
  }

  // Starts the app again on `text` as Save.sav (a byte a character), the
  // way an earlier version left it: in local storage, taken over at start
  // by a durable store without a Save.sav or the mark of a take-over (both
  // dropped first); back once the durable store holds it.
  async start_with_save(text) {
    await this.page.evaluate(async (t) => {
      localStorage.setItem('Save.sav', t);
      await window.__drop_records(['Save.sav', 'taken over']);
    }, text);
    await this.reload();
    for (let i = 0; ; ++i) {
      const [legacy, held] = await this.page.evaluate(
        async () => [localStorage.getItem('Save.sav'), await window.__read_record('Save.sav')]);
      if (legacy === null && held === text) return;
      if (i === 250) throw new Error(`the store never took the save over: ${JSON.stringify([legacy, held])}`);
      await this.page.waitForTimeout(20);
    }
  }

  // The first line the live region says now: the change itself (the
  // unsaved mark's coming or going is said after it).
  async said() {
    return (await this.said_lines())[0] ?? '';
  }

  async said_lines() {
    return this.page.locator('#live p').allTextContents();
  }

  // The next dice the game rolls, in the order it rolls them (a value past a
  // die's faces counts as its nearest face); then the clock's dice again.
  // Every test that reads a roll's result sets its dice.
  async dice(...values) {
    await this.page.evaluate((v) => window.rollbookDice(v), values);
  }

  async close() {
    await this.context.close();
  }
}

// In the page: one record of the app's IndexedDB store, committed bytes only.
export function read_record(name) {
  return new Promise((done, fail) => {
    const open = indexedDB.open('rollbook');
    // No database yet: none is made here, so the app's own is made as it wants.
    open.onupgradeneeded = () => open.transaction.abort();
    open.onerror = (e) => { e.preventDefault(); done(null); };
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('records')) { db.close(); done(null); return; }
      const got = db.transaction('records').objectStore('records').get(name);
      got.onsuccess = () => {
        db.close();
        const v = got.result;
        if (v === undefined) { done(null); return; }
        const b = new Uint8Array(v.buffer ? v.buffer.slice(v.byteOffset, v.byteOffset + v.byteLength) : v);
        let s = '';
        for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
        done(s);
      };
      got.onerror = () => { db.close(); fail(got.error); };
    };
  });
}

// In the page: drops these records of the app's IndexedDB store, where there is one.
export function drop_records(names) {
  return new Promise((done, fail) => {
    const open = indexedDB.open('rollbook');
    open.onupgradeneeded = () => open.transaction.abort();
    open.onerror = (e) => { e.preventDefault(); done(); };
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('records')) { db.close(); done(); return; }
      const t = db.transaction('records', 'readwrite');
      for (const name of names) t.objectStore('records').delete(name);
      t.oncomplete = () => { db.close(); done(); };
      t.onabort = () => { db.close(); fail(t.error); };
    };
  });
}

// A browser of its own on a profile folder, as a phone runs one: started
// with launchPersistentContext, ended by SIGKILL of its main process (found
// by its own --user-data-dir), never by a polite close.
export async function launch_on(dir, options = {}) {
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: chromium_path(), headless: true,
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1,
    ...options,
  });
  await context.addInitScript(count_frames);
  await context.addInitScript(`window.__read_record = ${read_record.toString()};`);
  await context.addInitScript(`window.__drop_records = ${drop_records.toString()};`);
  return context;
}

// The pid of the browser's main process on `dir` (the one without --type=).
export function browser_pid(dir) {
  const out = execFileSync('ps', ['-eo', 'pid=,args='], { encoding: 'utf8' });
  for (const line of out.split('\n')) {
    const m = line.trim().match(/^(\d+)\s+(.*)$/);
    if (!m) continue;
    const args = m[2];
    if (args.includes(`--user-data-dir=${dir}`) && !args.includes('--type=')) return Number(m[1]);
  }
  return null;
}

// Kills the browser on `dir` as a phone's system does, and waits until its
// main process is gone.
export async function kill_browser(dir) {
  const pid = browser_pid(dir);
  if (!pid) throw new Error(`no browser on ${dir}`);
  process.kill(pid, 'SIGKILL');
  for (let i = 0; i < 200 && browser_pid(dir) === pid; ++i) await new Promise((r) => setTimeout(r, 25));
}

// Opens the app in a persistent context and waits for its first picture.
export async function open_on(context, url) {
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  const app = new App(page, context, errors);
  await app.settled();
  return app;
}

// The app on `save` (a Save.sav) in a browser whose storage has no room for
// one more byte: the browser's own quota, set before this browser writes
// anything (it reads the quota once, at its first write). close() ends it.
export async function open_with_full_storage(url, save) {
  const folder = temp_dir();
  let app = await open_on(await launch_on(folder.dir), url);
  await app.start_with_save(save);
  await app.context.close();
  app = await open_on(await launch_on(folder.dir), url);
  const cdp = await app.context.newCDPSession(app.page);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin, quotaSize: 1 });
  const close = app.close.bind(app);
  app.close = async () => { await close(); folder.remove(); };
  return app;
}

export function temp_dir() {
  const dir = mkdtempSync(join(tmpdir(), 'rollbook-web-'));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// Runs fn on a fresh page of the app, then checks the page threw no script
// error and closes it, whatever fn did.
export async function with_open_app(env, fn, options) {
  const app = await open_app(env, options);
  try {
    await fn(app);
    assert.deepEqual(app.errors, [], 'no script errors on the page');
  } finally {
    await app.close();
  }
}
