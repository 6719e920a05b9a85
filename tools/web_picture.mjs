// A picture of the web app in a fresh phone-sized page in headless
// chromium, after taps at canvas pixels: the browser's half of
// scripts/pictures (docs/pictures.txt lists what each picture shows).
//
//   node tools/web_picture.mjs OUT.png [press X Y]...
//
// ROLLBOOK_SITE=DIR pictures another build's site instead of build/web/site.
import { open_app, start } from '../tests/web/app.mjs';

const [out, ...steps] = process.argv.slice(2);
if (!out) {
  console.error('usage: node tools/web_picture.mjs OUT.png [press X Y]...');
  process.exit(2);
}
const presses = [];
for (let i = 0; i < steps.length; i += 3) {
  const [word, x, y] = steps.slice(i, i + 3);
  if (word !== 'press' || !/^\d+$/.test(x ?? '') || !/^\d+$/.test(y ?? '')) {
    console.error(`web_picture: expected "press X Y" at "${steps.slice(i).join(' ')}"`);
    process.exit(2);
  }
  presses.push([Number(x), Number(y)]);
}

const env = await start();
try {
  // The clock the generator is seeded from stands still, so the dice fall
  // the same on every run and the picture changes only with the program.
  const app = await open_app(env, { init: () => { performance.now = () => 1000; } });
  for (const [x, y] of presses) await app.tap(x, y);
  await app.page.screenshot({ path: out });
  if (app.errors.length) throw new Error(app.errors.join('\n'));
  await app.close();
} finally {
  await env.close();
}
