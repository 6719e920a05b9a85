// Figures of the release web build in headless chromium on 127.0.0.1:
// bytes of what the page loads (raw and gzip -9), time from navigation to
// the first drawn frame, one frame's time (step + draw, and the copy to the
// page's canvas), and the work the page does while idle.
//
//   node tools/web_figures.mjs
//
// ROLLBOOK_SITE=DIR measures another build's site instead of build/web/site.
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { open_app, site, start } from '../tests/web/app.mjs';

const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

let raw = 0, zipped = 0;
for (const f of ['index.html', 'sw.js', 'manifest.webmanifest',
                 'icons/icon-192.png', 'icons/icon-512.png']) {
  const bytes = readFileSync(join(site, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  zipped += gz;
  console.log(`${f.padEnd(22)} ${String(bytes.length).padStart(7)} B raw ${String(gz).padStart(7)} B gzip`);
}
console.log(`${'everything'.padEnd(22)} ${kb(raw)} raw, ${kb(zipped)} gzip`);

const env = await start();
try {
  const firsts = [];
  for (let i = 0; i < 7; ++i) {
    const app = await open_app(env);  // a fresh context: nothing cached
    firsts.push(await app.page.evaluate(() => window.rollbookStats.firstFrame));
    await app.close();
  }
  console.log(`first frame after navigation: median ${median(firsts).toFixed(1)} ms ` +
              `(${firsts.map((t) => t.toFixed(0)).join(', ')})`);

  const app = await open_app(env);
  // Warm up, then open and close the D20's overlay: every frame of it counts.
  for (let i = 0; i < 4; ++i) await app.tap(191, 287);
  const before = await app.page.evaluate(() => ({ ...window.rollbookStats }));
  for (let i = 0; i < 40; ++i) await app.tap(191, 287);
  const after = await app.page.evaluate(() => ({ ...window.rollbookStats }));
  const n = after.frames - before.frames;
  console.log(`a frame over ${n} frames: step + draw ${((after.stepTotal - before.stepTotal) / n).toFixed(3)} ms, ` +
              `copy ${((after.copyTotal - before.copyTotal) / n).toFixed(3)} ms`);

  const cdp = await app.context.newCDPSession(app.page);
  await cdp.send('Performance.enable');
  const metric = async (name) =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const task0 = await metric('TaskDuration');
  const frames0 = await app.page.evaluate(() => window.__frames.run);
  await app.page.waitForTimeout(3000);
  const task1 = await metric('TaskDuration');
  const frames1 = await app.page.evaluate(() => window.__frames.run);
  console.log(`idle for 3 s: ${frames1 - frames0} animation frames, ` +
              `${((task1 - task0) * 1000).toFixed(1)} ms of main-thread work`);

  await app.close();
} finally {
  await env.close();
}
