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

  // The first picture is up, the banner beside it, and the frame loop has stopped.
  async settled(timeout = 10000) {
    await this.page.waitForFunction(
      () => window.rollbookStats && window.rollbookStats.frames > 0 && window.__frames.pending === 0 &&
            !document.getElementById('banner').hidden,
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

  async stored() {
    return this.page.evaluate(() => localStorage.getItem('Save.sav'));
  }

  // The first line the live region says now: the change itself (the
  // unsaved mark's coming or going is said after it).
  async said() {
    return (await this.said_lines())[0] ?? '';
  }

  async said_lines() {
    return this.page.locator('#live p').allTextContents();
  }

  async close() {
    await this.context.close();
  }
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
