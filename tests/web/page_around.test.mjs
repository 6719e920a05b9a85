// The page around the canvas at every size from a 390-wide phone at 200 %
// zoom to a large desktop, for thumbs, keyboards and screen readers: the
// canvas legible and never covered unasked, every tab and page tool within
// reach, the table's choice in sight, controls that say what they are, and
// no finding of axe-core anywhere.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import axe from 'axe-core';
import { start, with_open_app } from './app.mjs';
import { check_layout, meets, page_controls, topmost } from './page_layout.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// Each size with the scale of a real device of it. `whole`: the canvas is
// drawn at a whole number of device pixels per canvas pixel; `inline`: the
// choice and the Roll field stand in the dock, no menu needed for them.
const sizes = [
  { w: 195, h: 422, dpr: 2, phone: true },
  { w: 320, h: 480, dpr: 2, phone: true, whole: true, inline: true },
  { w: 360, h: 640, dpr: 3, phone: true, whole: true, inline: true },
  { w: 390, h: 844, dpr: 3, phone: true, whole: true, inline: true },
  { w: 412, h: 915, dpr: 3, phone: true, whole: true, inline: true },
  { w: 844, h: 390, dpr: 3, phone: true, whole: true, inline: true },
  { w: 768, h: 1024, dpr: 2, phone: true, whole: true, inline: true },
  { w: 1280, h: 800, dpr: 1, inline: true },
  { w: 2560, h: 1440, dpr: 1, whole: true, inline: true },
];
const options = (s) => ({ viewport: { width: s.w, height: s.h }, deviceScaleFactor: s.dpr, isMobile: !!s.phone });
const at = (w, h) => options(sizes.find((s) => s.w === w && s.h === h));
const with_app = (opts, fn) => with_open_app(env, fn, opts);

const tabs = { save: [16, 16], profile: [47, 16], make: [86, 16], rolls: [134, 16], stats: [182, 16], dice: [231, 16] };
const d20 = [191, 287];

const layer = (app) => app.page.locator('#layer');
const names = (app) => app.page.locator('#layer button').evaluateAll((bs) => bs.map((b) => b.getAttribute('aria-label')));
const focused = (app) => app.page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute('aria-label'));
const menu_used = (app) => app.page.locator('#menu-button').isVisible();
const choice_in_dock = (app) => app.page.locator('#lines label[for=mode-0]').isVisible();

// The page's tools, each as the selector of what a press lands on.
const tool_targets = ['#history-toggle', '#export', '#import', 'label[for=mode-0]', 'label[for=mode-1]',
                      'label[for=mode-2]', '#roll'];

async function no_findings(app, what) {
  await app.page.addScriptTag({ content: axe.source });
  const found = await app.page.evaluate(async () => {
    const r = await window.axe.run(document);
    return { checked: r.passes.length,
             violations: r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`) };
  });
  assert.ok(found.checked > 10, `${what}: axe-core ran its rules`);
  assert.deepEqual(found.violations, [], `${what}: axe-core finds nothing`);
}

describe('at every size', () => {
  for (const s of sizes) {
    test(`${s.w} x ${s.h} at ${s.dpr}x: legible, every tab and tool within reach, nothing overlapping`, () =>
      with_app(options(s), async (app) => {
        const { canvas, dpr } = await check_layout(app, s.w, s.h, `${s.w}x${s.h}`);
        const per = (canvas.width * dpr) / 256;
        if (s.whole) assert.ok(Math.abs(per - Math.round(per)) < 0.01, `${per} device px per canvas px`);
        assert.equal(await app.page.locator('#hint').isVisible(), s.w > s.h && s.phone === true,
                     'the hint to hold it upright, on a phone on its side only');

        // The tabs: their centre on screen and the canvas there, nothing over it.
        for (const [x, y] of Object.values(tabs)) {
          const p = await app.point(x, y);
          assert.ok(p.x > 0 && p.x < s.w && p.y > 0 && p.y < s.h, `tab at ${x} on screen: ${JSON.stringify(p)}`);
          const top = await app.page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [p.x, p.y]);
          assert.equal(top, 'canvas', `the tab at canvas ${x} is not covered`);
        }

        // No two of the page's controls overlap, and none lies on the canvas.
        const shown = await page_controls(app);
        for (const a of shown) for (const b of shown)
          if (a !== b) assert.ok(!meets(a, b), `${a.id} and ${b.id} overlap`);

        // Every tool, scrolled to where needed, is the topmost thing at its centre.
        assert.equal(await choice_in_dock(app), !!s.inline, 'the choice in the dock where it has room');
        if (await menu_used(app)) {
          assert.ok(await topmost(app, '#menu-button'));
          await app.page.locator('#menu-button').click();
        }
        for (const t of tool_targets) assert.ok(await topmost(app, t), `${t} within reach`);
      }));
  }
});

// Room for what the page will hold besides: a notice with three buttons and
// one more switch among the tools take room in the dock, never the canvas's.
describe('a crowded dock', () => {
  for (const s of sizes) {
    test(`${s.w} x ${s.h}: a notice with three buttons and another switch stay off the canvas and the banner`, () =>
      with_app(options(s), async (app) => {
        await app.page.evaluate(() => {
          const notice = document.getElementById('notice');
          for (const t of ['Restore', 'Discard', 'Later']) {
            const b = document.createElement('button');
            b.textContent = t;
            notice.appendChild(b);
          }
          document.getElementById('status').textContent = 'A copy of unsaved changes from 12:30 was found';
          const sw = document.createElement('button');
          sw.setAttribute('role', 'switch');
          sw.setAttribute('aria-checked', 'false');
          sw.textContent = 'Save automatically';
          document.getElementById('tools').appendChild(sw);
          window.rbLayout();
        });
        await check_layout(app, s.w, s.h, `${s.w}x${s.h} crowded`);
        // Each is within reach, scrolled to where needed.
        const ids = await app.page.evaluate(() => [...document.querySelectorAll('#notice button:not([hidden])')].length);
        assert.equal(ids, 3);
        if (await menu_used(app)) await app.page.locator('#menu-button').click();
        for (const i of [1, 2, 3])
          assert.ok(await topmost(app, `#notice button:not([hidden]):nth-of-type(${i + 1})`), `notice button ${i}`);
        assert.ok(await topmost(app, '#tools [role=switch]'), 'the switch');
      }));
  }
});

// Opened over the canvas: dimmed, and a press there only closes it.
describe('the menu and the History over the canvas', () => {
  for (const [w, h, whats] of [[360, 640, ['#menu-button', '#history-toggle']],
                               [195, 422, ['#menu-button', '#history-toggle']], [320, 480, ['#history-toggle']]]) {
    for (const which of whats) {
      test(`${w} x ${h}: ${which} opens over a dimmed canvas that takes no press`, () =>
        with_app(at(w, h), async (app) => {
          await app.page.locator(which).click();
          assert.equal(await app.page.locator('#shade').isVisible(), true, 'the canvas is dimmed');
          const picture = await app.picture(), said = await app.said(), stored = await app.stored();
          let pressed = 0;
          for (const where of [d20, tabs.stats, [66, 96], [66, 192], [220, 400], [60, 380]]) {
            if (!(await app.page.locator('#shade').isVisible())) await app.page.locator(which).click();
            // Where the dimmed canvas shows, not under what opened.
            await app.page.evaluate(() => { document.getElementById('scroller').scrollTop = 0; });
            const p = await app.point(...where);
            // (A touch goes to a control near it: keep clear of the panel's edge.)
            const shaded = await app.page.evaluate(([x, y]) => {
              const e = document.elementFromPoint(x, y), margin = 24;
              const near = ['menu', 'history'].some((id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return r.width > 0 && x > r.left - margin && x < r.right + margin &&
                       y > r.top - margin && y < r.bottom + margin;
              });
              return e && e.id === 'shade' && !near;
            }, [p.x, p.y]);
            if (!shaded) continue;
            ++pressed;
            await app.page.touchscreen.tap(p.x, p.y);
            await app.settled();
            assert.equal(await app.picture(), picture, 'nothing changed on the canvas');
            assert.equal(await app.said(), said, 'nothing was said');
            assert.equal(await app.stored(), stored, 'nothing saved');
            assert.equal(await app.page.locator(which).getAttribute('aria-expanded'), 'false', 'closed');
            assert.equal(await app.page.locator('#shade').isVisible(), false);
            assert.equal(await focused(app), which.slice(1), 'the focus back on what opened it');
          }
          assert.ok(pressed > 0, 'some of the dimmed canvas shows');
          if (await app.page.locator('#shade').isVisible()) await app.page.keyboard.press('Escape');
          // Closed, the canvas takes presses again.
          await app.tap(...d20);
          assert.match(await app.said(), /^1D20: /);
        }));
    }
  }

  test('1280 x 800: the History beside the canvas dims nothing; a press outside closes it and acts', () =>
    with_app(at(1280, 800), async (app) => {
      await app.page.locator('#history-toggle').click();
      assert.equal(await app.page.locator('#history').isVisible(), true);
      assert.equal(await app.page.locator('#shade').isVisible(), false);
      await app.tap(...d20);
      assert.equal(await app.page.locator('#history').isVisible(), false);
      assert.match(await app.said(), /^1D20: /);
    }));
});

describe('the table\'s choice in sight', () => {
  test('195 x 422: a choice from the menu closes it, stands in the bar and in the rows\' names; the chip undoes it', () =>
    with_app(at(195, 422), async (app) => {
      const chip = app.page.locator('#mode-chip');
      assert.equal(await chip.isVisible(), false);
      await app.page.locator('#menu-button').click();
      await app.page.locator('label[for=mode-1]').tap();
      await app.settled();
      assert.equal(await app.page.locator('#menu').isVisible(), false, 'the menu closed');
      assert.equal(await chip.textContent(), 'Advantage next');
      assert.ok(await topmost(app, '#mode-chip'));
      // The page scrolls at this size: back up to the tabs.
      await app.page.evaluate(() => { document.getElementById('scroller').scrollTop = 0; });
      await app.tap(...tabs.rolls);
      for (const name of ['Stealth, roll with advantage', 'Dexterity save, roll with advantage',
                          'Initiative, roll with advantage', 'Hit die, roll'])
        assert.equal(await layer(app).getByRole('button', { name, exact: true }).count(), 1, name);
      await chip.tap();
      await app.settled();
      assert.equal(await chip.isVisible(), false);
      assert.equal(await app.page.locator('#mode-0').isChecked(), true);
      assert.equal(await layer(app).getByRole('button', { name: 'Stealth, roll', exact: true }).count(), 1);
    }));

  test('390 x 844: the choice in the dock, and a roll spends it', () => with_app(at(390, 844), async (app) => {
    await app.page.locator('label[for=mode-2]').tap();
    await app.settled();
    assert.equal(await app.page.locator('#mode-chip').textContent(), 'Disadvantage next');
    await app.tap(...tabs.rolls);
    await app.tap(190, 363);  // initiative
    assert.match(await app.said(), /^Initiative: -?\d+ \(dis /);
    assert.equal(await app.page.locator('#mode-chip').isVisible(), false, 'spent');
    const row = await names(app);
    assert.ok(row.some((n) => /^Initiative, roll, -?\d+$/.test(n)), 'the row names the roll it shows');
  }));
});

describe('controls that say what they are', () => {
  test('a mark is a switch whose state follows a press', () => with_app(at(390, 844), async (app) => {
    await app.tap(...tabs.rolls);
    const mark = layer(app).getByRole('switch', { name: 'Athletics proficient', exact: true });
    assert.equal(await mark.getAttribute('aria-checked'), 'false');
    await app.tap(20, 108);
    assert.equal(await mark.getAttribute('aria-checked'), 'true');
    assert.match(await layer(app).ariaSnapshot(), /switch "Athletics proficient" \[checked\]/);
    await app.tap(20, 108);
    assert.equal(await mark.getAttribute('aria-checked'), 'false');
  }));

  test('the rolls screen reads column by column', () => with_app(at(390, 844), async (app) => {
    await app.tap(...tabs.rolls);
    const list = await names(app);
    const order = ['Acrobatics, roll', 'Survival, roll', 'Strength save proficient', 'Strength save, roll',
                   'Charisma save, roll', 'Initiative, roll', 'Hit die, roll', 'Death save, roll',
                   'Death save successes 0, minus', 'Death save successes 0, plus',
                   'Death save failures 0, minus', 'Death save failures 0, plus'];
    const where = order.map((n) => list.indexOf(n));
    assert.ok(where.every((i) => i >= 0), JSON.stringify(list));
    assert.deepEqual([...where].sort((a, b) => a - b), where, JSON.stringify(list));
  }));

  test('the live region says the unsaved mark coming and going, and what Undo put back', () =>
    with_app(at(390, 844), async (app) => {
      await app.tap(...tabs.stats);
      await app.tap(...tabs.save);
      assert.deepEqual(await app.said_lines(), ['Profile 1 saved']);
      await app.tap(215, 71);  // strength plus
      assert.deepEqual(await app.said_lines(), ['Strength 11', 'Unsaved changes']);
      await app.tap(...tabs.profile);  // to profile 2, dropping the change
      assert.equal(await app.page.locator('#undo').isVisible(), true);
      await app.page.locator('#undo').click();
      await app.settled();
      const lines = await app.said_lines();
      assert.equal(lines[0], 'Undone: Profile 1 is back', JSON.stringify(lines));
      await app.tap(...tabs.save);
      assert.deepEqual(await app.said_lines(), ['Profile 1 saved', 'All changes saved']);
    }));
});

describe('by keyboard', () => {
  test('the skip link is the first stop of Tab and lands on the page\'s tools', () =>
    with_app(at(390, 844), async (app) => {
      await app.page.keyboard.press('Tab');
      assert.equal(await focused(app), 'skip');
      assert.ok(await topmost(app, '#skip'), 'shown while focused');
      await app.page.keyboard.press('Enter');
      assert.equal(await focused(app), 'history-toggle');
    }));

  test('Escape closes the dice overlay, rolling nothing and changing no amount or tab', () =>
    with_app(at(390, 844), async (app) => {
      await app.tap(...d20);
      assert.deepEqual(await names(app).then((n) => n[0]), 'Close roll');
      const results = await app.page.locator('#history-list li').count();
      await app.page.keyboard.press('Escape');
      await app.settled();
      const list = await names(app);
      assert.ok(!list.includes('Close roll'), 'closed');
      assert.ok(list.includes('D20') && list.includes('Dice per roll, 1, more'), JSON.stringify(list));
      assert.equal(await app.page.locator('#history-list li').count(), results, 'rolled nothing');
      // From the closer's own focus too.
      await app.tap(...d20);
      await layer(app).getByRole('button', { name: 'Close roll' }).focus();
      await app.page.keyboard.press('Escape');
      await app.settled();
      assert.ok(!(await names(app)).includes('Close roll'));
    }));

  test('Escape closes the menu and the History and gives the focus back', () => with_app(at(360, 640), async (app) => {
    for (const which of ['menu-button', 'history-toggle']) {
      await app.page.locator(`#${which}`).focus();
      await app.page.keyboard.press('Enter');
      assert.equal(await app.page.locator(`#${which}`).getAttribute('aria-expanded'), 'true');
      await app.page.keyboard.press('Tab');  // into what opened
      await app.page.keyboard.press('Escape');
      assert.equal(await app.page.locator(`#${which}`).getAttribute('aria-expanded'), 'false', which);
      assert.equal(await focused(app), which);
      assert.equal(await app.page.locator('#shade').isVisible(), false);
    }
  }));
  test('in the menu the arrows move through the choice, Enter takes it and closes the menu', () =>
    with_app(at(195, 422), async (app) => {
      await app.page.locator('#menu-button').focus();
      await app.page.keyboard.press('Enter');
      await app.page.locator('#mode-0').focus();
      await app.page.keyboard.press('ArrowRight');
      assert.equal(await app.page.locator('#mode-1').isChecked(), true);
      assert.equal(await app.page.locator('#menu').isVisible(), true, 'still open while moving');
      await app.page.keyboard.press('Enter');
      assert.equal(await app.page.locator('#menu').isVisible(), false);
      assert.equal(await focused(app), 'menu-button');
      assert.equal(await app.page.locator('#mode-chip').textContent(), 'Advantage next');
    }));
});

describe('axe-core', () => {
  test('finds nothing on any screen, the overlay or the open History', () => with_app(at(390, 844), async (app) => {
    await no_findings(app, 'dice');
    await app.tap(...d20);
    await no_findings(app, 'overlay');
    await app.tap(...d20);
    for (const [what, presses] of [['rolls', [tabs.rolls]], ['stats', [tabs.stats]], ['make', [tabs.make]],
                                   ['resources', [tabs.make, [50, 40]]]]) {
      for (const p of presses) await app.tap(...p);
      await no_findings(app, what);
    }
    await app.page.locator('#history-toggle').click();
    await no_findings(app, 'History');
  }));

  test('finds nothing with the menu open, nor on a phone on its side', async () => {
    await with_app(at(360, 640), async (app) => {
      await app.page.locator('#menu-button').click();
      await no_findings(app, 'menu');
    });
    await with_app(at(844, 390), async (app) => { await no_findings(app, 'landscape'); });
  });
});
