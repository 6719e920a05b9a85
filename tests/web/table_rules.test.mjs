// The page's table rules: the advantage switch beside the canvas and the
// roll field, in a headless phone-sized chromium.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { open_app, start, with_open_app } from './app.mjs';

// Canvas pixels of the controls pressed here.
const tabs = { rolls: [134, 16], dice: [231, 16] };
const stealth = [140, 327];     // 28,320-251,335
const initiative = [190, 363];  // 134,355-251,372
const hit_die = [190, 384];     // 134,376-251,393
const d6 = [190, 90];

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const with_app = (fn, options) => with_open_app(env, fn, options);

const checked = (app) => app.page.evaluate(() => document.querySelector('#rules input:checked').value);
// A tap on the switch's part, as a player makes it.
async function choose(app, name) {
  await app.show_tools();
  await app.page.locator('#rules label', { hasText: new RegExp(`^${name}$`) }).tap();
}
async function type_roll(app, text) {
  await app.show_tools();
  await app.page.fill('#roll', text);
  await app.page.press('#roll', 'Enter');
  await app.settled();
}
const options = (app) =>
  app.page.evaluate(() => [...document.querySelectorAll('#typed-rolls option')].map((o) => o.value));

describe('the advantage switch', () => {
  test('Advantage rolls two d20s for the next check and keeps the higher, then Normal again', () =>
    with_app(async (app) => {
      assert.equal(await checked(app), '0', 'Normal at the start');
      await choose(app, 'Advantage');
      await app.tap(...tabs.rolls);
      await app.dice(6, 15, 4);
      await app.tap(...stealth);
      assert.equal(await app.said(), 'Stealth: 15 (adv 15 / 6, +0 +0)', 'the higher kept, the total after it');
      assert.equal(await checked(app), '0', 'back to Normal after one roll');
      await app.tap(...stealth);
      assert.equal(await app.said(), 'Stealth: 4 (4 +0 +0)', 'the next roll is one die');
    }));

  test('Disadvantage waits across screens and other rolls until initiative spends it', () =>
    with_app(async (app) => {
      await choose(app, 'Disadvantage');
      await app.dice(2, 1, 17, 9);  // the hit die has one face here
      await app.tap(...d6);  // the dice screen's roll leaves it
      await app.tap(...d6);
      await app.tap(...tabs.rolls);
      await app.tap(...hit_die);  // so does the hit die
      assert.equal(await app.said(), 'Hit die: 1 (1 +0)');
      assert.equal(await checked(app), '2');
      await app.tap(...initiative);
      assert.equal(await app.said(), 'Initiative: 9 (dis 9 / 17, +0)', 'the lower is kept');
      assert.equal(await checked(app), '0');
    }));
});

describe('the roll field', () => {
  test('a typed roll says every die, largest first, and is offered again', () =>
    with_app(async (app) => {
      const canvas = await app.picture();
      await app.dice(2, 5, 4, 1, 1, 1);
      await type_roll(app, '2d6 + 1D4 + 3');
      assert.equal(await app.said(), '2d6+1d4+3: 14 (5, 2; 4; +3)', 'largest first');
      assert.deepEqual(await options(app), ['2d6+1d4+3']);
      assert.equal(await app.page.locator('#roll-said').textContent(), await app.said(),
                   'the result beside the field');
      assert.equal(await app.picture(), canvas, 'the canvas is unchanged');
      // Enter again rolls the same text again.
      await app.page.press('#roll', 'Enter');
      await app.settled();
      assert.equal(await app.said(), '2d6+1d4+3: 6 (1, 1; 1; +3)');
    }));

  test('a text that is no roll says what and where, and rolls nothing; a label goes after #', () =>
    with_app(async (app) => {
      await type_roll(app, '2d6x');
      assert.equal(await app.page.locator('#roll-said').textContent(), "unexpected 'x' at 4");
      assert.equal(await app.page.locator('#roll').getAttribute('aria-invalid'), 'true');
      assert.equal(await app.said(), "Not a roll: unexpected 'x' at 4");
      assert.deepEqual(await options(app), [], 'nothing to offer again');
      assert.equal(await app.page.inputValue('#roll'), '2d6x', 'the text stays to be mended');
      await app.dice(3, 6);
      await type_roll(app, '2d6');
      assert.equal(await app.page.locator('#roll').getAttribute('aria-invalid'), null);
      assert.equal(await app.said(), '2d6: 9 (6, 3)');
      assert.equal(await app.page.locator('#roll-said').textContent(), await app.said());
      // Words after a roll want a '#' before them; after it they are its label.
      await type_roll(app, '1d20+5 attack');
      assert.equal(await app.page.locator('#roll-said').textContent(),
                   "unexpected 'a' at 8; put # before a label");
      await app.dice(12);
      await type_roll(app, '1d20+5 # attack');
      assert.equal(await app.said(), 'attack: 17 (12; +5)');
      assert.equal(await app.page.locator('#roll-said').textContent(), 'attack: 17 (12; +5)');
      assert.equal((await options(app))[0], '1d20+5 # attack', 'offered again with its label');
      await app.page.locator('#history-toggle').tap();
      assert.equal(await app.page.locator('#history-list li .line').first().textContent(),
                   'attack: 17 (12; +5)');
      await app.page.locator('#history-list .share').first().tap();
      await app.page.waitForFunction(() => window.__shared.length === 1);
      assert.match(await app.page.evaluate(() => window.__shared[0]),
                   /^Profile 1 \u2014 attack: 17 \(12; \+5\), \d\d:\d\d$/, 'shared with its label');
      await app.page.locator('#history-toggle').tap();
      // The help stands under the field while it is empty and has the focus.
      const help = app.page.locator('#roll-help');
      assert.equal(await help.isVisible(), false);
      await app.show_tools();
      await app.page.fill('#roll', '');
      await app.page.focus('#roll');
      await help.waitFor({ state: 'visible' });
      assert.match(await help.textContent(), /1d20\+5 # attack.*6 4d6kh3.*@str/s);
      await app.page.fill('#roll', '1');
      await help.waitFor({ state: 'hidden' });
    }, { init: () => {
      window.__shared = [];
      Object.defineProperty(navigator, 'share', { value: (d) => { window.__shared.push(d.text); return Promise.resolve(); } });
    } }));

  test('the last ten typed rolls are offered, newest first', () => with_app(async (app) => {
    for (let i = 1; i <= 12; ++i) await type_roll(app, `d${i}`);
    const offered = await options(app);
    assert.equal(offered.length, 10);
    assert.equal(offered[0], 'd12');
    assert.equal(offered[9], 'd3');
  }));
});
