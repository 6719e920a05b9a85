// A picture of the web app in a fresh phone-sized page in headless
// chromium, after taps at canvas pixels: the browser's half of
// scripts/pictures (docs/pictures.txt lists what each picture shows).
//
//   node tools/web_picture.mjs OUT.png [size W H] [press X Y]... [history] [focus NAME]
//
// size: the page's viewport in CSS pixels (390 x 844 without it); history:
// the History opened; focus: the keyboard focus on the canvas's control of
// that name.
// ROLLBOOK_SITE=DIR pictures another build's site instead of build/web/site.
import { open_app, start } from '../tests/web/app.mjs';

const [out, ...steps] = process.argv.slice(2);
const usage = 'usage: node tools/web_picture.mjs OUT.png [size W H] [press X Y]... [history] [focus NAME]';
if (!out) {
  console.error(usage);
  process.exit(2);
}
const whole = (v) => /^\d+$/.test(v ?? '');
const presses = [];
let viewport = null, history = false, focus = null;
for (let i = 0; i < steps.length;) {
  const [word, a, b] = steps.slice(i, i + 3);
  if ((word === 'press' || word === 'size') && whole(a) && whole(b)) {
    if (word === 'size') viewport = { width: Number(a), height: Number(b) };
    else presses.push([Number(a), Number(b)]);
    i += 3;
  } else if (word === 'history') {
    history = true;
    i += 1;
  } else if (word === 'focus' && a) {
    focus = a;
    i += 2;
  } else {
    console.error(`web_picture: unexpected "${steps.slice(i).join(' ')}"\n${usage}`);
    process.exit(2);
  }
}

const env = await start();
try {
  // The clock the generator is seeded from stands still, so the dice fall
  // the same on every run and the picture changes only with the program.
  const app = await open_app(env, { init: () => { performance.now = () => 1000; },
                                    ...(viewport ? { viewport } : {}) });
  for (const [x, y] of presses) await app.tap(x, y);
  if (history) await app.page.locator('#history-toggle').tap();
  if (focus) await app.page.locator('#layer').getByRole('button', { name: focus, exact: true }).focus();
  await app.page.screenshot({ path: out });
  if (app.errors.length) throw new Error(app.errors.join('\n'));
  await app.close();
} finally {
  await env.close();
}
