// At the table in the browser: the dock's hit-point line, the panel it
// opens by touch and by keyboard, a rest said in the live region, the
// profile list by name, and a History entry shared with the table.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import axe from 'axe-core';
import { start, with_open_app } from './app.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const with_app = (fn, options) => with_open_app(env, fn, options);
const save_tab = [16, 10];
const d20 = [191, 287];

const line = (app) => app.page.locator('#table-line').textContent();
const panel = (app) => app.page.getByRole('dialog', { name: 'Hit points' });
// The conditions as the panel names them, from the face's table.
const conditions = async (app) =>
  (await app.page.evaluate(() => window.rollbookTables.conditions)).map((n) => n.charAt(0).toUpperCase() + n.slice(1));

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
      // The last two, set from the end: the line names them in the list's order.
      const names = await conditions(app);
      const [a, b] = names.slice(-2);
      for (const name of [b, a]) {
        await app.page.getByRole('checkbox', { name, exact: true }).tap();
        await app.settled();
      }
      await app.page.getByRole('combobox', { name: 'Exhaustion' }).selectOption('2');
      await app.settled();
      const full = `HP 0 / 31 \u2014 death saves \u00b7 ${a}, ${b}, Exhaustion 2`;
      assert.equal(await app.page.locator('#table-hp').textContent(), full);
      // The dock names them where they fit, else counts them.
      assert.ok([full, 'HP 0 / 31 \u2014 death saves \u00b7 3 conditions'].includes(await line(app)), await line(app));
      assert.equal(await app.page.getByRole('checkbox', { name: a, exact: true }).isChecked(), true);
      assert.equal(await app.page.getByRole('checkbox', { name: names[0], exact: true }).isChecked(), false);
      // A typed amount that is no whole number from 1 to 9,999 says why and changes nothing.
      await apply(app, '12.5', 'Heal');
      assert.equal(await app.said(), 'Type a whole number from 1 to 9,999; nothing changed');
      assert.equal(await app.page.locator('#table-amount').getAttribute('aria-invalid'), 'true');
      assert.match(await line(app), /^HP 0 \/ 31/);
    }));

  // Beside the sheet on a phone on its side, where D4 is; above it upright.
  for (const [w, h, where] of [[844, 390, 'canvas 66,96'], [390, 844, 'page 195,4']]) {
    test(`by touch at ${w} x ${h}: the page beside the sheet is dimmed, and a press there only closes it`, () =>
      with_app(async (app) => {
        await open_panel(app);
        const before = await app.picture();
        const said = await app.said();
        const [x, y] = where.split(' ')[1].split(',').map(Number);
        const p = where.startsWith('canvas') ? await app.point(x, y) : { x, y };
        const top = await app.page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [p.x, p.y]);
        assert.equal(top, 'table-veil');
        await app.page.touchscreen.tap(p.x, p.y);
        await app.settled();
        assert.ok(await panel(app).isHidden(), 'closed');
        assert.equal(await app.picture(), before, 'the press reached no control of the canvas');
        assert.equal(await app.said(), said, 'nothing rolled');
        assert.equal(await app.page.locator('#table-line').getAttribute('aria-expanded'), 'false');
      }, { viewport: { width: w, height: h } }));
  }

  test('by touch it opens on its heading: no number field focused, so no phone keyboard for a rest', () =>
    with_app(async (app) => {
      await open_panel(app);
      assert.equal(await app.page.evaluate(() => document.activeElement.id), 'table-title');
      assert.equal(await app.page.locator('#table-title').textContent(), 'Hit points');
    }));

  test('by keyboard: Enter opens it on its heading, Tab stays in it, Escape closes it', () =>
    with_app(async (app) => {
      await app.page.locator('#table-line').focus();
      await app.page.keyboard.press('Enter');
      await panel(app).waitFor();
      const at = () => app.page.evaluate(() => document.activeElement.id);
      assert.equal(await at(), 'table-title');
      // From the heading, Tab goes on to Close and the field, Shift+Tab round to the last control.
      await app.page.keyboard.press('Shift+Tab');
      assert.equal(await app.page.evaluate(() => document.activeElement.textContent), 'more');
      await app.page.locator('#table-title').focus();
      await app.page.keyboard.press('Tab');
      assert.equal(await at(), 'table-close');
      await app.page.keyboard.press('Tab');
      assert.equal(await at(), 'table-amount');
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
      const names = await conditions(app);
      await app.page.getByRole('checkbox', { name: names.at(-1), exact: true }).check();
      await app.settled();
      const tree = await app.page.locator('#table-panel').ariaSnapshot();
      assert.match(tree, /^- dialog "Hit points":/);
      // Each control a line: its role, then its name in quotes.
      const controls = [...tree.matchAll(/^\s*- (button|textbox|checkbox|combobox)( "([^"]*)")?(.*)$/gm)]
        .map((m) => ({ role: m[1], name: m[3] || '', rest: m[4] }));
      for (const c of controls) assert.ok(c.name.trim(), `a ${c.role} without a name`);
      const boxes = controls.filter((c) => c.role === 'checkbox');
      assert.deepEqual(boxes.map((c) => c.name), names, 'one checkbox a condition of the table, in its order');
      assert.deepEqual(boxes.filter((c) => /\[checked\]/.test(c.rest)).map((c) => c.name), [names.at(-1)]);
      for (const name of ['Damage', 'Heal', 'Temp', 'Set maximum', 'Set hit dice', 'Spend hit die',
                          'Short rest', 'Long rest', 'Close'])
        assert.ok(controls.some((c) => c.role === 'button' && c.name === name), name);
      assert.equal(controls.filter((c) => / refills on$/.test(c.name)).length, 0, 'none in use: all behind "more"');
      assert.ok(controls.some((c) => c.role === 'combobox' && c.name === 'Exhaustion'));
      assert.equal(await app.page.locator('#table-line').getAttribute('aria-expanded'), 'true');
      await app.page.locator('#table-more summary').tap();
      const opened = await app.page.locator('#table-refills').ariaSnapshot();
      assert.equal([...opened.matchAll(/combobox "Resource \d+ refills on"/g)].length, 10, 'a refill choice a counter');
    }));

  test('a long rest is said in the live region and offers Undo back to the exact values', () =>
    with_app(async (app) => {
      await open_panel(app);
      await apply(app, 31, 'Set maximum');
      await apply(app, 10, 'Damage');
      await apply(app, 5, 'Set hit dice');
      await app.page.locator('#table-more summary').tap();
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

// A player's sizes: upright, the small phone, on its side, and 200 % zoom.
const phones = [[390, 844, 1], [360, 640, 3], [844, 390, 3], [195, 422, 2]];
const phone = ([w, h, dpr]) => ({ viewport: { width: w, height: h }, deviceScaleFactor: dpr });

// In the page: the box of each element, as plain numbers.
function boxes(selectors) {
  return selectors.map((sel) => {
    const r = document.querySelector(sel).getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, bottom: r.bottom, right: r.right };
  });
}

describe('the panel is a sheet', () => {
  for (const size of phones) {
    const [w, h] = size;
    test(`${w} x ${h}: as tall as the screen down to the banner, each control reached by scrolling it, Close in sight`, () =>
      with_app(async (app) => {
        await open_panel(app);
        const [sheet, banner] = await app.page.evaluate(boxes, ['#table-panel', '#banner']);
        assert.ok(sheet.x >= 0 && sheet.right <= w + 0.5 && sheet.y >= 0, `on screen: ${JSON.stringify(sheet)}`);
        assert.ok(sheet.y <= 13, `from the top: ${sheet.y}`);
        const under = banner.x < sheet.right && sheet.x < banner.right;
        const floor = under ? banner.y : h;
        assert.ok(sheet.bottom <= floor + 0.5 && sheet.bottom >= floor - 6,
                  `down to ${under ? 'the banner' : 'the bottom'}: ${sheet.bottom} of ${floor}`);
        // Every control, scrolled to, is the topmost thing at its centre: none under the banner or the heading.
        await app.page.locator('#table-more summary').tap();
        const ids = await app.page.evaluate(() => [...document.querySelectorAll(
          '#table-panel button, #table-panel input, #table-panel select, #table-panel summary')].map((e, i) => {
          e.dataset.probe = i;
          return i;
        }));
        for (const i of ids) {
          const top = await app.page.evaluate((i) => {
            const el = document.querySelector(`[data-probe="${i}"]`);
            el.scrollIntoView({ block: 'center' });
            const r = el.getBoundingClientRect();
            const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return at === el || el.contains(at) || (at && at.control === el) ? '' : `${el.id || el.textContent} under ${at && at.id}`;
          }, i);
          assert.equal(top, '', 'within reach');
        }
        // Scrolled to its end, the heading and Close stay at the top.
        await app.page.evaluate(() => { const p = document.getElementById('table-panel'); p.scrollTop = p.scrollHeight; });
        const [close, after] = await app.page.evaluate(boxes, ['#table-close', '#table-panel']);
        assert.ok(close.y >= after.y && close.bottom <= after.y + 60, `Close at the top: ${JSON.stringify(close)}`);
        assert.ok(await app.page.evaluate(() => {
          const c = document.getElementById('table-close').getBoundingClientRect();
          return document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2).id === 'table-close';
        }), 'Close is not covered');
      }, phone(size)));
  }

  test('the conditions come before the refills, and only counters in use are listed, the others behind "more"', () =>
    with_app(async (app) => {
      // Counter 1 given a maximum of 2 on the counters screen: in use.
      await app.tap(86, 16);
      await app.tap(50, 40);
      await app.tap(236, 45);
      await open_panel(app);
      const [conditions, refills] = await app.page.evaluate(boxes, ['#table-conditions', '#table-refills']);
      assert.ok(conditions.bottom <= refills.y, 'conditions above the refills');
      const order = await app.page.evaluate(() => {
        const all = [...document.querySelectorAll('#table-panel fieldset')].map((f) => f.id);
        return all;
      });
      assert.deepEqual(order, ['table-conditions', 'table-refills']);
      const refill = (n) => app.page.getByRole('combobox', { name: `Resource ${n} refills on` });
      assert.equal(await refill(1).isVisible(), true, 'a counter with a maximum is listed');
      for (const n of [2, 10]) assert.equal(await refill(n).isVisible(), false, `Resource ${n} waits behind "more"`);
      const more = app.page.locator('#table-more summary');
      assert.equal(await more.textContent(), 'more');
      assert.equal(await app.page.locator('#table-more').getAttribute('open'), null, 'closed at first');
      await more.tap();
      assert.equal(await refill(2).isVisible(), true);
      // A refill chosen puts the counter in use: listed, its choice keeping the focus.
      await refill(3).focus();
      await refill(3).selectOption('1');
      await app.settled();
      assert.equal(await app.page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Resource 3 refills on');
      const listed = await app.page.locator('#table-refills > label select').evaluateAll((s) => s.map((e) => e.getAttribute('aria-label')));
      assert.deepEqual(listed, ['Resource 1 refills on', 'Resource 3 refills on']);
      assert.equal(await refill(3).inputValue(), '1');
    }));

  for (const size of [phones[0], phones[3]]) {
    test(`${size[0]} x ${size[1]}: axe-core finds nothing with the sheet open, "more" closed and open`, () =>
      with_app(async (app) => {
        await open_panel(app);
        await app.page.getByRole('checkbox', { name: (await conditions(app))[0], exact: true }).check();
        await app.page.addScriptTag({ content: axe.source });
        for (const what of ['closed', 'open']) {
          if (what === 'open') await app.page.locator('#table-more summary').tap();
          const found = await app.page.evaluate(async () => {
            const r = await window.axe.run(document);
            return { checked: r.passes.length,
                     violations: r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`) };
          });
          assert.ok(found.checked > 10, 'axe-core ran its rules');
          assert.deepEqual(found.violations, [], `"more" ${what}`);
        }
      }, phone(size)));
  }

  test('"Spend hit die" at full hit points says so and keeps the die', () => with_app(async (app) => {
    await open_panel(app);
    await apply(app, 31, 'Set maximum');
    await apply(app, 3, 'Set hit dice');
    await app.page.getByRole('button', { name: 'Spend hit die' }).tap();
    await app.settled();
    assert.equal(await app.said(), 'Hit points are full');
    assert.equal(await app.page.locator('#table-said').textContent(), 'Hit points are full');
    assert.equal(await app.page.locator('#table-dice').textContent(), 'Hit dice 3 / 3');
    assert.equal(await app.page.locator('#history-list li').count(), 0, 'nothing rolled');
  }));
});

describe('the dock\'s hit-point line', () => {
  // Each word whole on its line, the line whole in its button, and the
  // button on screen: the names where they fit, else their count.
  async function never_cut(app, what) {
    const found = await app.page.evaluate(() => {
      const b = document.getElementById('table-line'), r = b.getBoundingClientRect();
      const bad = [];
      if (b.scrollWidth > b.clientWidth + 1 || b.scrollHeight > b.clientHeight + 1) bad.push('overflows its button');
      if (r.left < 0 || r.right > innerWidth + 0.5) bad.push('off screen');
      for (const s of b.querySelectorAll('span')) {
        const parts = s.getClientRects();
        if (parts.length !== 1) bad.push(`"${s.textContent}" broken over lines`);
        const p = parts[0];
        if (p && (p.left < r.left - 0.5 || p.right > r.right + 0.5)) bad.push(`"${s.textContent}" cut`);
      }
      return { text: b.textContent, bad };
    });
    assert.deepEqual(found.bad, [], `${what}: ${found.text}`);
    return found.text;
  }

  for (const size of phones) {
    const [w, h] = size;
    test(`${w} x ${h}: wrapped between words or counted, never cut mid-word`, () => with_app(async (app) => {
      await open_panel(app);
      await apply(app, 31, 'Set maximum');
      await apply(app, 4, 'Damage');
      await apply(app, 5, 'Temp');
      // The five longest names, the hardest to fit, set longest first.
      const names = await conditions(app);
      const longest = [...names].sort((x, y) => y.length - x.length).slice(0, 5);
      const texts = [];
      for (const name of longest) {
        await app.page.getByRole('checkbox', { name, exact: true }).check();
        await app.settled();
        await app.page.keyboard.press('Escape');
        texts.push(await never_cut(app, `${w}x${h} with ${name}`));
        await app.page.locator('#table-line').tap();
      }
      const hp = 'HP 27 / 31 +5 \u00b7 ';
      assert.ok([`${hp}${longest[0]}`, `${hp}1 condition`].includes(texts[0]), texts[0]);
      const listed = names.filter((n) => longest.includes(n)).join(', ');
      assert.ok([`${hp}${listed}`, `${hp}5 conditions`].includes(texts[4]), texts[4]);
    }, phone(size)));
  }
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
