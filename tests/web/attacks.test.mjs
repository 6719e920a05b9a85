// A fighter's attacks on the page, in a headless 390 x 844 chromium: made in
// the attacks sheet, rolled with advantage and a scripted critical, a bonus
// chip spent by it, every control named and axe-core clean with the sheet
// open. One page session.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import axe from 'axe-core';
import { start, with_open_app } from './app.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

async function axe_finds(app, what) {
  if (!(await app.page.evaluate(() => !!window.axe))) await app.page.addScriptTag({ content: axe.source });
  const found = await app.page.evaluate(async () => {
    const r = await window.axe.run(document);
    return { checked: r.passes.length,
             violations: r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`) };
  });
  assert.ok(found.checked > 10, `${what}: axe-core ran its rules`);
  assert.deepEqual(found.violations, [], what);
}

async function open_attacks(app) {
  await app.show_tools();
  await app.page.getByRole('button', { name: 'Attacks', exact: true }).tap();
  await app.page.getByRole('dialog', { name: 'Attacks' }).waitFor();
}

describe('the attacks sheet', () => {
  test('a fighter makes an attack, rolls it with advantage and a critical, and Bless is spent by it', () =>
    with_open_app(env, async (app) => {
      const page = app.page;
      await open_attacks(app);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'attacks-title', 'opened on its heading');
      await page.getByLabel('Attack name').fill('Longsword');
      await page.getByLabel('To hit, typed like a roll').fill('1d20+5');
      await page.getByLabel('Damage, typed like a roll').fill('2d8+3');
      await page.getByRole('button', { name: 'Add attack' }).tap();
      await app.settled();
      assert.equal(await page.locator('#attacks-list li .what').textContent(), 'Longsword: to hit 1d20+5, damage 2d8+3');
      await axe_finds(app, 'the sheet open with an attack');
      // A to-hit that is no roll is refused where it was typed.
      await page.getByRole('button', { name: 'Edit Longsword' }).tap();
      await page.getByLabel('To hit, typed like a roll').fill('1d20+5 attack');
      await page.getByRole('button', { name: 'Save attack' }).tap();
      await app.settled();
      assert.match(await page.locator('#attacks-said').textContent(), /^To hit: /);
      await page.getByRole('button', { name: 'Cancel edit' }).tap();
      // Escape closes the sheet; the choice and a chip wait beside it.
      await page.keyboard.press('Escape');
      assert.equal(await page.locator('#attacks-panel').isHidden(), true);
      await app.show_tools();
      await page.locator('#rules label', { hasText: /^Advantage$/ }).tap();
      await app.show_tools();  // a choice made closes the menu
      await page.getByRole('button', { name: /^Bless/ }).tap();
      await app.settled();
      assert.equal(await page.getByRole('button', { name: /^Bless/ }).getAttribute('aria-pressed'), 'true');
      await app.hide_tools();
      // Two d20 (9 and 20: the 20 kept), Bless's d4, then the doubled 2d8.
      await app.dice(9, 20, 3, 6, 5, 2, 1);
      await open_attacks(app);
      await page.getByRole('button', { name: 'Roll Longsword' }).tap();
      await app.settled();
      const line = 'Longsword: to hit 28 (adv 20 / 9; +5, Bless 3), critical, damage 17 (4d8: 6, 5, 2, 1; +3), natural 20';
      assert.equal(await app.said(), line, 'announced');
      assert.equal(await page.locator('#attacks-said').textContent(), line, 'said in the sheet');
      assert.equal(await page.locator('#history-list li .line').first().textContent(), line, 'kept in the History');
      await page.keyboard.press('Escape');
      await app.show_tools();
      assert.equal(await page.evaluate(() => document.querySelector('#rules input:checked').value), '0', 'the choice was spent');
      assert.equal(await page.getByRole('button', { name: /^Bless/ }).getAttribute('aria-pressed'), 'false', 'so was Bless');
      await axe_finds(app, 'the chips beside the choice');
      assert.deepEqual(app.errors, []);
    }));
});
