// The web build's figures for scripts/bench, one "name: value unit" a line,
// measured in Debian's headless chromium on 127.0.0.1 through tools/serve.mjs
// (gzip, validators), in a 390 x 844 page:
//   web_frame_time/SCENARIO   one frame of each bench scenario (step and draw),
//                             compiled as the app is (build/web/bench)
//   web_canvas_copy           one copy of the canvas to the page's <canvas>
//   web_first_frame           navigation to the first drawn frame, unthrottled
//   web_first_frame_cold_phone, web_first_frame_warm_phone
//                             the same with the CPU slowed 4x, 1.6 Mbit/s and a
//                             150 ms round trip: a fresh browser profile, then
//                             one whose service worker holds the app
//   web_first_frame_floor     the same measure, unthrottled, for a page that
//                             only fills a 256 x 480 canvas from an inline script
//   web_first_visit_bytes     what the server sends for a first visit, the
//                             service worker's install included
//   web_page_bytes_gzip       everything the page and its worker load, as
//                             the server sends it to a browser that takes gzip
//   web_page_bytes_sent       the same in the encoding the browser chose on
//                             the first visit (chromium takes brotli)
//   web_first_frame_bytes_br, web_first_frame_bytes_gzip
//                             the responses a first visit had taken in by its
//                             first frame, as brotli and as gzip (the build's
//                             own .br and .gz copies, tools/start_bytes.mjs)
//   web_app_bytes_br, web_app_bytes_gzip
//                             every file of the app, as brotli and as gzip
//   web_first_frame_vs_floor  web_first_frame over web_first_frame_floor
//   web_tap_phone             a press on the canvas to the end of the frame
//                             that took it, on the phone profile's CPU
// Times are medians of 10 (of ROLLBOOK_RUNS=N, where the test command only
// prints them beside the bytes it holds to their budget).
//
//   node tools/web_bench.mjs [frames] [start]     (both when neither is named)
//
// ROLLBOOK_SITE=DIR measures another build's site instead of build/web/site.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { sent_body, serve } from './serve.mjs';
import { app_paths, fetched_by_first_frame, sent_for, tap_to_frame } from './start_bytes.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const site = process.env.ROLLBOOK_SITE || join(root, 'build/web/site');
// The encoding the server sent each path in on the first visit (start()).
let chosen = {};
const bench_dir = join(root, 'build/web/bench');
const asked = process.argv.slice(2);
const want = (what) => asked.length === 0 || asked.includes(what);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const runs = Math.max(1, Number(process.env.ROLLBOOK_RUNS) || 10);
const viewport = { width: 390, height: 844 };
// The profile phone audits use.
const phone_network = {
  offline: false, latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (750e3 / 8),
};

const print = (name, value, unit) => console.log(`${name}: ${value} ${unit}`);

const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
  headless: true,
});

// A page of its own profile; with `phone`, throttled from before its navigation.
async function fresh_page(context, phone) {
  const page = await context.newPage();
  if (phone) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', phone_network);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  return page;
}

// Navigation to the first drawn frame, by the page's own clock (whose zero
// is the navigation's start).
async function first_frame(page, url, read) {
  await page.goto(url);
  await page.waitForFunction(read, null, { polling: 10, timeout: 60000 });
  return page.evaluate(read);
}
const app_first = () => window.rollbookStats && window.rollbookStats.firstFrame;
const floor_first = () => window.floorFrame;

// The floor: the least a page can do to show a 256 x 480 picture.
const floor_page = `<!doctype html><html><head><meta charset="utf-8">
<link rel="icon" href="data:,"></head><body>
<canvas id="c" width="256" height="480"></canvas>
<script>
var x = document.getElementById('c').getContext('2d');
var d = new ImageData(256, 480), p = new Uint32Array(d.data.buffer);
p.fill(0xff211814);
window.floorFrame = performance.now();
x.putImageData(d, 0, 0);
</script></body></html>`;

async function frames() {
  const server = await serve(bench_dir);
  try {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/web_bench.html`);
    await page.waitForFunction(() => window.rollbookBenchDone, null, { timeout: 300000, polling: 100 });
    const r = await page.evaluate(() => window.rollbookBench);
    for (const [name, us] of Object.entries(r)) {
      if (name === 'canvas_copy') continue;
      print(`web_frame_time/${name}`, us.toFixed(2), 'us');
    }
    print('web_canvas_copy', r.canvas_copy.toFixed(2), 'us');
    await context.close();
  } finally {
    server.close();
  }
}

async function start() {
  // The site and the floor page side by side, from one server.
  const dir = mkdtempSync(join(tmpdir(), 'rollbook-web-bench-'));
  cpSync(site, dir, { recursive: true });
  writeFileSync(join(dir, 'floor.html'), floor_page);
  const server = await serve(dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    const each = async (fn) => {
      const xs = [];
      for (let i = 0; i < runs; ++i) xs.push(await fn());
      return median(xs);
    };
    const cold = async (path, read, phone) => {
      const context = await browser.newContext({ viewport });
      try {
        return await first_frame(await fresh_page(context, phone), url + path, read);
      } finally {
        await context.close();
      }
    };
    const floor = await each(() => cold('floor.html', floor_first, false));
    const unthrottled = await each(() => cold('', app_first, false));
    const cold_phone = await each(() => cold('', app_first, true));

    // Warm: a profile whose service worker installed the app on a first visit.
    const context = await browser.newContext({ viewport });
    const sent0 = server.sent.bytes;
    const first = await context.newPage();
    await first.goto(url);
    await first.waitForFunction(app_first);
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.waitForLoadState('networkidle');
    const first_visit = server.sent.bytes - sent0;
    chosen = { ...server.sent.encodings };
    const before_first = await sent_for(dir, await first.evaluate(fetched_by_first_frame));
    await first.close();
    const warm_phone = await each(async () => {
      const page = await fresh_page(context, true);
      const t = await first_frame(page, url, app_first);
      await page.close();
      return t;
    });
    // A tap on the D20 (opening its overlay, then closing it), on a warm phone.
    const phone = await fresh_page(context, true);
    await phone.addInitScript(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.__frames = { pending: 0 };
      window.requestAnimationFrame = (cb) => {
        window.__frames.pending++;
        return raf((t) => { window.__frames.pending--; cb(t); });
      };
    });
    await first_frame(phone, url, app_first);
    const taps = [];
    for (let i = 0; i < runs; ++i) {
      taps.push(await tap_to_frame(phone, 191, 287));
      await phone.waitForFunction(() => window.__frames.pending === 0, null, { polling: 10 });
    }
    await phone.close();
    await context.close();

    print('web_first_frame', unthrottled.toFixed(1), 'ms');
    print('web_first_frame_cold_phone', cold_phone.toFixed(1), 'ms');
    print('web_first_frame_warm_phone', warm_phone.toFixed(1), 'ms');
    print('web_first_frame_floor', floor.toFixed(1), 'ms');
    print('web_first_frame_vs_floor', (unthrottled / floor).toFixed(2), 'x floor');
    print('web_tap_phone', median(taps).toFixed(1), 'ms');
    print('web_first_visit_bytes', first_visit, 'bytes');
    print('web_first_frame_bytes_br', before_first.br, 'bytes');
    print('web_first_frame_bytes_gzip', before_first.gzip, 'bytes');
    const app = await sent_for(dir, app_paths(site));
    print('web_app_bytes_br', app.br, 'bytes');
    print('web_app_bytes_gzip', app.gzip, 'bytes');
  } finally {
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }

  // Everything the page and its worker load, as the server sends it (the
  // build's .gz and .br copies are what it sends, not files of their own):
  // to a browser that takes gzip, and in the encoding the browser chose.
  let gz = 0, sent = 0;
  const walk = async (d) => {
    for (const f of readdirSync(d)) {
      const p = join(d, f);
      if (statSync(p).isDirectory()) await walk(p);
      else if (!f.endsWith('.gz') && !f.endsWith('.br')) {
        gz += (await sent_body(p, 'gzip')).length;
        const as = chosen['/' + relative(site, p).split('\\').join('/')];
        sent += (await sent_body(p, as === 'identity' ? null : as || 'gzip')).length;
      }
    }
  };
  await walk(site);
  print('web_page_bytes_gzip', gz, 'bytes');
  print('web_page_bytes_sent', sent, 'bytes');
}

try {
  if (want('frames')) await frames();
  if (want('start')) await start();
} finally {
  await browser.close();
}
