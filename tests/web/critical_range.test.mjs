// The page's critical range beside the roll field, and typed rolls in the
// full notation, in a headless phone-sized chromium. The rolls read here use
// dice of one face, so no text depends on the dice.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { start, with_open_app } from './app.mjs';

const tabs = { save: [16, 10], profile: [47, 10] };

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const with_app = (fn) => with_open_app(env, fn);

async function type_roll(app, text) {
  await app.show_tools();
  await app.page.fill('#roll', text);
  await app.page.press('#roll', 'Enter');
  await app.settled();
}
const range = (app) => app.page.inputValue('#crit');
const unsaved = (app) => app.page.locator('#unsaved').isVisible();

describe('the critical range', () => {
  test('is named, starts at 20, marks the profile unsaved and is saved with it', () =>
    with_app(async (app) => {
      await app.show_tools();
      const select = app.page.getByLabel('Critical hit on');
      assert.equal(await select.count(), 1, 'found by its name');
      assert.equal(await range(app), '20');
      assert.deepEqual(await select.locator('option').allTextContents(), ['20', '19\u201320', '18\u201320']);
      await select.selectOption('19');
      await app.settled();
      assert.equal(await unsaved(app), true);
      await app.hide_tools();
      await app.tap(...tabs.save);
      assert.equal(await unsaved(app), false);
      assert.match(await app.stored(), /\ncritrange=19\n/);
      // Another profile has its own; the saved one comes back with its profile.
      for (let i = 0; i < 4; ++i) {
        await app.tap(...tabs.profile);
        assert.equal(await range(app), i < 3 ? '20' : '19', `after ${i + 1} switches`);
      }
      await app.reload();
      assert.equal(await range(app), '19', 'after a reload');
    }));
});

describe('the notation in the roll field', () => {
  const rolls = [
    ['(1d1+2)*2', '(1d1+2)*2: 6 (1; +2; *2)'],
    ['1+3*6', '1+3*6: 19 (+1; +3; *6)'],
    ['3d1>=1', '3d1>=1: 3 (1\u2713, 1\u2713, 1\u2713)'],
    ['2d1mi3', '2d1mi3: 6 (1 \u2192 3, 1 \u2192 3)'],
    ['4d1kh2', '4d1kh2: 2 (1, 1, dropped 1, 1)'],
    ['10/(1d1-1)', '10/(1d1-1): no total (+10; 1; -1), division by zero at 3'],
  ];
  test('rolls every operator and says it beside the field and in the live region', () =>
    with_app(async (app) => {
      for (const [text, said] of rolls) {
        await type_roll(app, text);
        assert.equal(await app.said(), said, text);
        assert.equal(await app.page.locator('#roll-said').textContent(), said, text);
      }
    }));

  test('a never-ending reroll is refused before it rolls', () =>
    with_app(async (app) => {
      await type_roll(app, '1d1rr1');
      assert.equal(await app.page.locator('#roll-said').textContent(), 'every face would be rerolled at 4');
      assert.equal(await app.page.locator('#roll').getAttribute('aria-invalid'), 'true');
    }));
});
