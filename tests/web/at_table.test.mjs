// At the table in the browser: the dock's hit-point line, the panel it
// opens by touch and by keyboard, a rest said in the live region, the
// profile list by name, and a History entry shared with the table.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { start, with_open_app } from './app.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const with_app = (fn, options) => with_open_app(env, fn, options);
const save_tab = [16, 10];
const d20 = [191, 287];
const dice_per_roll_up = [220, 400];

const line = (app) => app.page.locator('#table-line').textContent();
const panel = (app) => app.page.getByRole('dialog', { name: 'Hit points' });

async function open_panel(app) {
  await app.page.locator('#table-line').tap();
  await panel(app).waitFor();
}
// A number typed into the field and a step pressed, the way a finger does.
async function apply(app, amount, step) {
  await app.page.fill('#table-amount', String(amount));
  await app.page.getByRole('button', { name: step, exact: true }).tap();
  await app.settled();
}

describe('the hit-point line and its panel', () => {
  test('the line says what is set: unset, hit points with temporary ones, 0, conditions', () =>
    with_app(async (app) => {
      assert.equal(await line(app), 'Set hit points');
      assert.ok(await panel(app).isHidden(), 'nothing opens unasked');
      await open_panel(app);
      await apply(app, 31, 'Set maximum');
      await apply(app, 4, 'Damage');
      await apply(app, 5, 'Temp');
      assert.equal(await line(app), 'HP 27 / 31 +5');
      await apply(app, 3, 'Temp');
      assert.equal(await line(app), 'HP 27 / 31 +5', 'a lower temporary value never adds');
      await apply(app, 40, 'Damage');
      assert.equal(await line(app), 'HP 0 / 31 \u2014 death saves');
      for (const name of ['Poisoned', 'Prone']) {
        await app.page.getByRole('checkbox', { name }).tap();
        await app.settled();
      }
      await app.page.getByRole('combobox', { name: 'Exhaustion' }).selectOption('2');
      await app.settled();
      assert.equal(await line(app), 'HP 0 / 31 \u2014 death saves \u00b7 Poisoned, Prone, Exhaustion 2');
      assert.equal(await app.page.getByRole('checkbox', { name: 'Poisoned' }).isChecked(), true);
      assert.equal(await app.page.getByRole('checkbox', { name: 'Blinded' }).isChecked(), false);
      // A typed amount that is no whole number from 1 to 9,999 says why and changes nothing.
      await apply(app, '12.5', 'Heal');
      assert.equal(await app.said(), 'Type a whole number from 1 to 9,999; nothing changed');
      assert.equal(await app.page.locator('#table-amount').getAttribute('aria-invalid'), 'true');
      assert.match(await line(app), /^HP 0 \/ 31/);
    }));

  test('by touch: the page under the panel is dimmed, and a press there only closes it', () =>
    with_app(async (app) => {
      await open_panel(app);
      const before = await app.picture();
      const said = await app.said();
      // The veil lies over the canvas below the panel, where "Dice per roll +" is.
      const p = await app.point(...dice_per_roll_up);
      const top = await app.page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [p.x, p.y]);
      assert.equal(top, 'table-veil');
      await app.page.touchscreen.tap(p.x, p.y);
      await app.settled();
      assert.ok(await panel(app).isHidden(), 'closed');
      assert.equal(await app.picture(), before, 'the press reached no control of the canvas');
      assert.equal(await app.said(), said, 'nothing rolled');
      assert.equal(await app.page.locator('#table-line').getAttribute('aria-expanded'), 'false');
    }));

  test('by keyboard: Enter opens it on the field, Tab stays in it, Escape closes it', () =>
    with_app(async (app) => {
      await app.page.locator('#table-line').focus();
      await app.page.keyboard.press('Enter');
      await panel(app).waitFor();
      assert.equal(await app.page.evaluate(() => document.activeElement.id), 'table-amount');
      await app.page.keyboard.type('20');
      await app.page.locator('#table-set-max').focus();
      await app.page.keyboard.press('Enter');
      await app.settled();
      assert.equal(await line(app), 'HP 20 / 20');
      for (let i = 0; i < 60; ++i) {
        await app.page.keyboard.press('Tab');
        assert.ok(await app.page.evaluate(() => document.getElementById('table-panel').contains(document.activeElement)),
                  'the focus stays in the open panel');
      }
      await app.page.keyboard.press('Escape');
      assert.ok(await panel(app).isHidden());
      assert.equal(await app.page.evaluate(() => document.activeElement.id), 'table-line');
    }));

  test('every control of the panel is named in the accessibility tree; toggles have their state', () =>
    with_app(async (app) => {
      await open_panel(app);
      await app.page.getByRole('checkbox', { name: 'Prone' }).check();
      await app.settled();
      const tree = await app.page.locator('#table-panel').ariaSnapshot();
      assert.match(tree, /^- dialog "Hit points":/);
      // Each control a line: its role, then its name in quotes.
      const controls = [...tree.matchAll(/^\s*- (button|textbox|checkbox|combobox)( "([^"]*)")?(.*)$/gm)]
        .map((m) => ({ role: m[1], name: m[3] || '', rest: m[4] }));
      for (const c of controls) assert.ok(c.name.trim(), `a ${c.role} without a name`);
      const boxes = controls.filter((c) => c.role === 'checkbox');
      assert.equal(boxes.length, 14, 'one checkbox a condition');
      assert.deepEqual(boxes.filter((c) => /\[checked\]/.test(c.rest)).map((c) => c.name), ['Prone']);
      for (const name of ['Damage', 'Heal', 'Temp', 'Set maximum', 'Set hit dice', 'Spend hit die',
                          'Short rest', 'Long rest', 'Close'])
        assert.ok(controls.some((c) => c.role === 'button' && c.name === name), name);
      assert.equal(controls.filter((c) => / refills on$/.test(c.name)).length, 10, 'a refill choice a counter');
      assert.ok(controls.some((c) => c.role === 'combobox' && c.name === 'Exhaustion'));
      assert.equal(await app.page.locator('#table-line').getAttribute('aria-expanded'), 'true');
    }));

  test('a long rest is said in the live region and offers Undo back to the exact values', () =>
    with_app(async (app) => {
      await open_panel(app);
      await apply(app, 31, 'Set maximum');
      await apply(app, 10, 'Damage');
      await apply(app, 5, 'Set hit dice');
      await app.page.getByRole('combobox', { name: 'Resource 1 refills on' }).selectOption('2');
      await app.settled();
      await app.page.getByRole('button', { name: 'Long rest' }).tap();
      await app.settled();
      assert.equal(await app.said(), 'Long rest: HP 31 / 31');
      assert.equal(await line(app), 'HP 31 / 31');
      await app.page.locator('#table-close').tap();
      await app.page.locator('#undo').tap();
      await app.settled();
      assert.equal(await line(app), 'HP 21 / 31');
      assert.equal(await app.said(), 'Undone: the long rest');
    }));
});

describe('the profile list by name', () => {
  test('picking profile 4 from 1 is three switches and one Undo for what they dropped', () =>
    with_app(async (app) => {
      await app.tap(...save_tab);  // a file: a switch loads the other profile
      await open_panel(app);
      await apply(app, 31, 'Set maximum');  // unsaved
      await app.page.locator('#table-close').tap();
      await app.show_tools();
      const pick = app.page.getByRole('combobox', { name: 'Profile' });
      assert.deepEqual(await pick.locator('option').allTextContents(),
                       ['1: Profile 1', '2: Profile 2', '3: Profile 3', '4: Profile 4']);
      await pick.selectOption('4');
      await app.settled();
      assert.equal(await app.said(), 'Profile 4');
      assert.equal(await pick.inputValue(), '4');
      assert.equal(await line(app), 'Set hit points', 'profile 4 has no hit points set');
      assert.equal(await app.page.locator('#layer').getByRole('button', { name: 'Profile 4', exact: true }).count(), 1);
      assert.equal(await app.page.locator('#status').textContent(), 'Unsaved changes of Profile 1 dropped');
      await app.page.locator('#undo').tap();
      await app.settled();
      assert.equal(await app.page.locator('#profile-pick').inputValue(), '1');
      assert.equal(await line(app), 'HP 31 / 31');
    }));
});

describe('a roll shown to the table', () => {
  const roll_and_share = async (app) => {
    await app.tap(...d20);
    await app.page.locator('#history-toggle').tap();
    await app.page.locator('#history-list .share').first().tap();
    await app.page.waitForTimeout(100);
  };
  const share_text = /^Profile 1 \u2014 1D20: \d+ .*, \d\d:\d\d$/;

  test('through the system share sheet where the browser has one', () => with_app(async (app) => {
    await roll_and_share(app);
    const shared = await app.page.evaluate(() => window.__shared);
    assert.equal(shared.length, 1);
    assert.match(shared[0], share_text);
    assert.equal(await app.page.locator('#share-said').textContent(), '');
  }, { init: () => {
    window.__shared = [];
    Object.defineProperty(navigator, 'share', { value: (d) => { window.__shared.push(d.text); return Promise.resolve(); } });
  } }));

  test('a share the player cancels does nothing', () => with_app(async (app) => {
    await roll_and_share(app);
    assert.equal(await app.page.locator('#share-said').textContent(), '');
    assert.ok(await app.page.locator('#share-text').isHidden());
  }, { init: () => {
    Object.defineProperty(navigator, 'share', { value: () => Promise.reject(new DOMException('cancelled', 'AbortError')) });
  } }));

  test('else copied to the clipboard, with a notice', async () => {
    await with_app(async (app) => {
      await app.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.url });
      assert.equal(await app.page.evaluate(() => 'share' in navigator), false);
      await roll_and_share(app);
      const copied = await app.page.evaluate(() => navigator.clipboard.readText());
      assert.match(copied, share_text);
      assert.equal(await app.page.locator('#share-said').textContent(), `Copied: ${copied}`);
    }, { init: () => { delete Navigator.prototype.share; } });
  });

  test('and where the clipboard refuses, shown selected to copy by hand', () => with_app(async (app) => {
    await roll_and_share(app);
    const box = app.page.getByRole('textbox', { name: 'The result to copy' });
    assert.match(await box.inputValue(), share_text);
    const selected = await app.page.evaluate(() => {
      const t = document.getElementById('share-text');
      return document.activeElement === t && t.selectionStart === 0 && t.selectionEnd === t.value.length;
    });
    assert.ok(selected, 'the whole text is selected');
  }, { init: () => {
    delete Navigator.prototype.share;
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('denied')) } });
  } }));
});
