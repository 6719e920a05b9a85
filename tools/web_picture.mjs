// A picture of the web app in a fresh phone-sized page in headless
// chromium, after taps at canvas pixels: the browser's half of
// scripts/pictures (docs/pictures.txt lists what each picture shows).
//
//   node tools/web_picture.mjs OUT.png [size W H] [press X Y | choose PART | type TEXT | history
//                                       | focus NAME-START | table | apply AMOUNT BUTTON | tap NAME
//                                       | condition first|last|next | answer TEXT | restart
//                                       | caster | act COMMAND NUMBER TEXT]...
//
// caster: the caster's line opens its panel; act: a command of the face's
// by name, with its number and text ("-" for none), as a panel's control
// gives it.
// condition: the open panel's first or last condition, or next: the first
// one not set, so a picture keeps its sense when the list grows.
// answer: the next prompt gets TEXT; restart: the page is hidden (so the app
// keeps what waits) and started again, as a phone's browser does when it
// drops a tab. The clock starts at Dec 25, 20:41 UTC on every run.
//
// ROLLBOOK_SITE=DIR pictures another build's site instead of build/web/site.
import { open_app, start } from '../tests/web/app.mjs';

const [out, ...args] = process.argv.slice(2);
const usage = 'usage: node tools/web_picture.mjs OUT.png [size W H] ' +
              '[press X Y | choose SWITCH-PART | type ROLL-TEXT | history | focus CONTROL-NAME | ' +
              'table | apply AMOUNT PANEL-BUTTON | tap PANEL-CONTROL-NAME | condition first|last|next | ' +
              'answer TEXT | restart | caster | act COMMAND NUMBER TEXT]...';
if (!out) {
  console.error(usage);
  process.exit(2);
}
// Steps: a tap at a canvas pixel, a tap on a part of the advantage switch,
// a roll typed into the roll field and entered; a size first, if any.
const steps = [];
let viewport = null;
for (let i = 0; i < args.length;) {
  const word = args[i];
  const whole = (v) => /^\d+$/.test(v ?? '');
  if ((word === 'press' || word === 'size') && whole(args[i + 1]) && whole(args[i + 2])) {
    const [a, b] = [Number(args[i + 1]), Number(args[i + 2])];
    if (word === 'size') viewport = { width: a, height: b }; else steps.push(['press', a, b]);
    i += 3;
  } else if (word === 'act' && args[i + 1] !== undefined && whole(args[i + 2]) && args[i + 3] !== undefined) {
    steps.push(['act', args[i + 1], [Number(args[i + 2]), args[i + 3] === '-' ? '' : args[i + 3]]]);
    i += 4;
  } else if (word === 'history' || word === 'table' || word === 'restart' || word === 'caster') {
    steps.push([word]);
    i += 1;
  } else if (word === 'apply' && whole(args[i + 1]) && args[i + 2] !== undefined) {
    steps.push(['apply', args[i + 1], args[i + 2]]);
    i += 3;
  } else if (word === 'tap' && args[i + 1] !== undefined) {
    steps.push(['tap', args[i + 1]]);
    i += 2;
  } else if (word === 'condition' && ['first', 'last', 'next'].includes(args[i + 1])) {
    steps.push(['condition', args[i + 1]]);
    i += 2;
  } else if (['choose', 'type', 'focus', 'answer'].includes(word) && args[i + 1] !== undefined) {
    steps.push([word, args[i + 1]]);
    i += 2;
  } else {
    console.error(`web_picture: unexpected "${args.slice(i).join(' ')}"; ${usage}`);
    process.exit(2);
  }
}

const env = await start();
try {
  // The clock the generator is seeded from stands still, so the dice fall
  // the same on every run and the picture changes only with the program.
  // The wall clock runs from one fixed moment, for the times the app shows.
  const app = await open_app(env, {
    init: () => {
      performance.now = () => 1000;
      const real = Date.now, from = real();
      Date.now = () => Date.UTC(2026, 11, 25, 20, 41) + (real() - from);
    },
    timezoneId: 'UTC',
    ...(viewport ? { viewport } : {}),
  });
  for (const [word, a, b] of steps) {
    if (word === 'press') {
      await app.tap(a, b);
    } else if (word === 'history') {
      await app.page.locator('#history-toggle').tap();
    } else if (word === 'table') {
      // The hit-point line opens its panel; the page is pictured from its top.
      await app.page.locator('#table-line').tap();
    } else if (word === 'caster') {
      await app.page.locator('#caster-line').tap();
    } else if (word === 'act') {
      await app.page.evaluate(([name, n, text]) => window.rollbook.act(name, n, text), [a, ...b]);
      await app.settled();
    } else if (word === 'apply') {
      await app.page.fill('#table-amount', a);
      await app.page.getByRole('button', { name: b, exact: true }).tap();
      await app.settled();
    } else if (word === 'tap') {
      await app.page.locator('#table-panel').getByLabel(a, { exact: true }).tap();
      await app.settled();
    } else if (word === 'condition') {
      const boxes = (which) => app.page.locator(`#table-conditions input[type=checkbox]${which}`);
      const box = { first: boxes('').first(), last: boxes('').last(), next: boxes(':not(:checked)').first() }[a];
      await box.tap();
      await app.settled();
    } else if (word === 'answer') {
      app.page.once('dialog', (d) => d.accept(a));
    } else if (word === 'restart') {
      await app.page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      await app.until_stored('Unsaved.sav', (v) => v !== null);
      await app.page.evaluate(() => { window.rbLeaving = true; });
      await app.reload();
    } else if (word === 'focus') {
      // The control whose name begins so: a row's name ends with its roll.
      await app.page.evaluate((name) => {
        const b = [...document.querySelectorAll('#layer button')].find((e) => e.getAttribute('aria-label').startsWith(name));
        if (!b) throw new Error(`no control named ${name}…`);
        b.focus();
      }, a);
    } else if (word === 'choose') {
      await app.show_tools();
      await app.page.locator('#rules label', { hasText: new RegExp(`^${a}$`) }).tap();
      await app.settled();
    } else {
      await app.show_tools();
      await app.page.fill('#roll', a);
      await app.page.press('#roll', 'Enter');
      await app.settled();
    }
  }
  // An open panel is pictured from its top, wherever its last control was.
  await app.page.evaluate(() => {
    for (const id of ['table-panel', 'caster-panel']) { const p = document.getElementById(id); if (p) p.scrollTop = 0; }
  });
  await app.page.screenshot({ path: out });
  if (app.errors.length) throw new Error(app.errors.join('\n'));
  await app.close();
} finally {
  await env.close();
}
