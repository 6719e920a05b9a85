// The caster in the browser, at 390 x 844: a caster's evening of slots
// spent by their marks, a short rest that refills the pact pool alone, a
// long rest, a spell attack and concentration broken by damage, with
// scripted dice; the panel by keyboard, and axe-core with it open.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import axe from 'axe-core';
import { start, with_open_app } from './app.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const caster_line = (app) => app.page.locator('#caster-line').textContent();
const caster = (app) => app.page.getByRole('dialog', { name: 'Caster' });
const hit_points = (app) => app.page.getByRole('dialog', { name: 'Hit points' });
const button = (app, name) => app.page.getByRole('button', { name, exact: true });

async function tap(app, name) {
  await button(app, name).tap();
  await app.settled();
}
async function open(app, line, dialog) {
  await app.page.locator(line).tap();
  await dialog(app).waitFor();
}
async function close(app, dialog) {
  await dialog(app).getByRole('button', { name: 'Close', exact: true }).tap();
  await dialog(app).waitFor({ state: 'hidden' });
}
async function slots(app, level, max) {
  await app.page.locator('#caster-level').selectOption(String(level));
  await app.page.fill('#caster-max', String(max));
  await tap(app, 'Set slots');
}
async function hp_step(app, amount, step) {
  await app.page.fill('#table-amount', String(amount));
  await tap(app, step);
}

test('a caster\'s evening: slots, the pool, the rests, a spell attack and concentration', () =>
  with_open_app(env, async (app) => {
    assert.equal(await caster_line(app), 'Caster');
    await open(app, '#caster-line', caster);
    assert.equal(await app.page.locator('#caster-numbers').textContent(), 'Set a spellcasting ability');
    await slots(app, 1, 4);
    await slots(app, 2, 3);
    await app.page.fill('#caster-pact-max', '2');
    await tap(app, 'Set pact slots');
    await app.page.getByRole('combobox', { name: 'Pact slot level' }).selectOption('3');
    await app.settled();
    assert.equal(await app.said(), 'Pact slot level 3');

    // A press on an unspent mark spends the highest unspent one; on a spent one, restores one.
    await tap(app, 'Level 1 slot 1, unspent');
    assert.equal(await app.said(), 'Level 1 slot spent: 3 of 4 left');
    assert.equal(await button(app, 'Level 1 slot 4, spent').count(), 1);
    await tap(app, 'Level 1 slot 2, unspent');
    await tap(app, 'Level 1 slot 4, spent');
    assert.equal(await app.said(), 'Level 1 slot restored: 3 of 4 left');
    await tap(app, 'Level 2 slot 3, unspent');
    await tap(app, 'Pact slot 1, unspent');
    await tap(app, 'Pact slot 1, unspent');
    assert.equal(await app.said(), 'Pact slot spent: 0 of 2 left (level 3)');
    assert.equal(await caster_line(app), 'Slots 3 2, pact 0');

    // Past 9, a count with a minus and a plus.
    await slots(app, 3, 10);
    assert.equal(await button(app, 'Level 3 slot 1, unspent').count(), 0);
    await tap(app, 'Spend a level 3 slot');
    assert.equal(await app.page.getByText('9 of 10 left', { exact: true }).count(), 1);

    // The spell attack, with the ability set.
    await app.page.getByRole('combobox', { name: 'Spellcasting ability' }).selectOption({ label: 'Wisdom' });
    await app.settled();
    assert.equal(await app.page.locator('#caster-numbers').textContent(), 'Spell save DC 10, spell attack +2');
    await app.dice(15);
    await tap(app, 'Spell attack');
    assert.equal(await app.said(), 'Spell attack: 17 (15 +2)');
    await close(app, caster);

    // A short rest refills the pool alone; a long rest the slots as well.
    await open(app, '#table-line', hit_points);
    await tap(app, 'Short rest');
    assert.equal(await app.said(), 'Short rest: pact slots 2 / 2');
    assert.equal(await caster_line(app), 'Slots 3 2 9, pact 2');
    await tap(app, 'Long rest');
    assert.equal(await app.said(), 'Long rest: spell slots restored');
    assert.equal(await caster_line(app), 'Slots 4 3 10, pact 2');
    await close(app, hit_points);

    // Concentration, broken by damage: the save offered with one press, failed, ended.
    await open(app, '#caster-line', caster);
    await app.page.fill('#caster-spell', 'Bless');
    await tap(app, 'Concentrate');
    assert.equal(await app.said(), 'Concentrating: Bless');
    assert.equal(await caster_line(app), 'Slots 4 3 10, pact 2 \u00b7 Concentrating: Bless');
    await close(app, caster);
    await open(app, '#table-line', hit_points);
    await hp_step(app, 30, 'Set maximum');
    await hp_step(app, 12, 'Damage');
    await close(app, hit_points);
    assert.equal(await app.page.locator('#status').textContent(), 'Concentration: Constitution save, DC 10');
    await app.dice(3);
    await tap(app, 'Roll the save');
    assert.equal(await app.said(), 'Constitution save: 3 (3 +0 +0), DC 10, failed');
    assert.equal(await app.page.locator('#status').textContent(), 'Save failed: end concentration on Bless?');
    await tap(app, 'End concentration');
    assert.equal(await app.said(), 'Concentration on Bless ends');
    assert.equal(await caster_line(app), 'Slots 4 3 10, pact 2');

    // By keyboard: Enter opens it on its heading, Tab stays inside, Escape closes it.
    await app.page.locator('#caster-line').focus();
    await app.page.keyboard.press('Enter');
    await caster(app).waitFor();
    assert.equal(await app.page.evaluate(() => document.activeElement.id), 'caster-title');
    for (let i = 0; i < 40; ++i) {
      await app.page.keyboard.press('Tab');
      assert.ok(await app.page.evaluate(() => document.getElementById('caster-panel').contains(document.activeElement)));
    }
    await app.page.addScriptTag({ content: axe.source });
    const found = await app.page.evaluate(async () => {
      const r = await window.axe.run(document);
      return { checked: r.passes.length,
               violations: r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`) };
    });
    assert.ok(found.checked > 10, 'axe-core ran its rules');
    assert.deepEqual(found.violations, []);
    await app.page.keyboard.press('Escape');
    await caster(app).waitFor({ state: 'hidden' });
    assert.equal(await app.page.evaluate(() => document.activeElement.id), 'caster-line');
  }, { viewport: { width: 390, height: 844 } }));
