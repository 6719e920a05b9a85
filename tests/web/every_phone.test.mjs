// The web app on phones and tablets of every size, upright and on its side:
// the page fits around the banner, every control of the canvas is a real
// control for screen readers and the keyboard, every change is said, and the
// History keeps the results of the session.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { open_app, start, with_open_app } from './app.mjs';
import { check_layout } from './page_layout.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const with_app = (options, fn) => with_open_app(env, fn, options);
const sized = (width, height) => ({ viewport: { width, height } });

function meets(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
function inside(a, w, h) {
  return a.x >= 0 && a.y >= 0 && a.x + a.width <= w + 0.01 && a.y + a.height <= h + 0.01;
}

async function topmost(app, selector) {
  return app.page.evaluate((sel) => {
    const el = document.querySelector(sel), r = el.getBoundingClientRect();
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return top === el || el.contains(top);
  }, selector);
}

// The boxes of everything the banner must leave alone.
async function page_controls(app) {
  return app.page.evaluate(() => [...document.querySelectorAll('#dock button, #dock input:not([hidden])')]
    .filter((e) => e.offsetParent !== null)
    .map((e) => { const r = e.getBoundingClientRect(); return { id: e.id, x: r.left, y: r.top, width: r.width, height: r.height }; }));
}

async function check_fits(app, w, h, what) {
  const canvas = await app.page.locator('#canvas').boundingBox();
  const banner = await app.page.locator('#banner').boundingBox();
  assert.ok(inside(canvas, w, h), `${what}: the canvas is on screen: ${JSON.stringify(canvas)}`);
  assert.ok(!meets(canvas, banner), `${what}: the banner is off the canvas`);
  for (const c of await page_controls(app)) assert.ok(!meets(c, banner), `${what}: the banner is off ${c.id}`);
  const scroll = await app.page.evaluate(() => [document.scrollingElement.scrollHeight, innerHeight]);
  assert.ok(scroll[0] <= scroll[1], `${what}: nothing to scroll to`);
  return canvas;
}

describe('a page that fits', () => {
  for (const [w, h] of [[360, 640], [390, 664], [412, 780]]) {
    test(`${w} x ${h}: canvas on screen, Export and Import on top, the banner over neither`, () =>
      with_app(sized(w, h), async (app) => {
        await check_fits(app, w, h, `${w}x${h}`);
        const banner = await app.page.locator('#banner').boundingBox();
        assert.deepEqual(banner, { x: (w - 320) / 2, y: h - 50, width: 320, height: 50 });
        await app.show_tools();
        for (const id of ['#export', '#import']) {
          const box = await app.page.locator(id).boundingBox();
          assert.ok(inside(box, w, h), `${id} on screen`);
          assert.ok(await topmost(app, id), `${id} is the topmost element at its centre`);
          assert.ok(!meets(box, banner), `the banner is off ${id}`);
        }
      }));
  }

  // Where a legible canvas does not fit (320 x 480, a phone on its side),
  // the page scrolls instead.
  test('every size from 320 x 480 to 1024 x 1366 is laid out, and so is each turned on its side', async () => {
    for (const [w, h] of [[320, 480], [360, 740], [375, 667], [414, 896], [768, 1024], [800, 1280], [1024, 1366]]) {
      for (const [vw, vh] of [[w, h], [h, w]]) {
        await with_app(sized(vw, vh), async (app) => { await check_layout(app, vw, vh, `${vw}x${vh}`); });
      }
    }
  });

  test('after a turn the banner stays where it was put and the page is laid out around it', () =>
    with_app(sized(390, 844), async (app) => {
      const placed = await app.page.locator('#banner').boundingBox();
      for (const [w, h] of [[844, 390], [390, 844], [390, 664]]) {
        await app.page.setViewportSize({ width: w, height: h });
        await app.page.waitForTimeout(50);
        assert.deepEqual(await app.page.locator('#banner').boundingBox(), placed, 'never moved');
        await check_layout(app, w, h, `turned to ${w}x${h}`);
      }
      // And the game still takes its presses where it now stands.
      await app.dice(11);
      await app.tap(191, 287);
      assert.equal(await app.said(), '1D20: 11 (11)');
    }));

  test('the banner placed on its side, then the phone turned upright', () =>
    with_app(sized(844, 390), async (app) => {
      await app.page.setViewportSize({ width: 390, height: 844 });
      await app.page.waitForTimeout(50);
      assert.deepEqual(await app.page.locator('#banner').boundingBox(), { x: 262, y: 340, width: 320, height: 50 });
      await check_fits(app, 390, 844, 'upright');
    }));

  test('the page zooms; the canvas keeps its touches', () => with_app({}, async (app) => {
    const meta = await app.page.locator('meta[name=viewport]').getAttribute('content');
    assert.doesNotMatch(meta, /user-scalable\s*=\s*(no|0)/);
    assert.doesNotMatch(meta, /maximum-scale/);
    assert.match(meta, /viewport-fit=cover/);
    assert.equal(await app.page.locator('#canvas').evaluate((c) => getComputedStyle(c).touchAction), 'none');
    assert.equal(await app.page.locator('#layer').evaluate((c) => getComputedStyle(c).pointerEvents), 'none');
  }));
});

// Whether each element is in sight as it stands, nothing scrolled: inside
// the viewport, and the topmost thing at its centre and near each corner
// (so neither covered nor cut by what scrolls). Returns what is not, with why.
function out_of_sight(selectors) {
  const bad = [];
  for (const sel of selectors) {
    for (const el of document.querySelectorAll(sel)) {
      const r = el.getBoundingClientRect(), name = `${sel} "${el.textContent.trim().slice(0, 30)}"`;
      if (r.width === 0 || r.height === 0) { bad.push(`${name}: not shown`); continue; }
      if (r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5) {
        bad.push(`${name}: off screen ${JSON.stringify([r.left, r.top, r.right, r.bottom])}`);
        continue;
      }
      const points = [[0.5, 0.5], [0.1, 0.1], [0.9, 0.1], [0.1, 0.9], [0.9, 0.9]];
      for (const [fx, fy] of points) {
        const at = document.elementFromPoint(r.left + fx * r.width, r.top + fy * r.height);
        if (!(at === el || el.contains(at) || (at && at.control === el))) {
          bad.push(`${name}: under ${at && (at.id || at.tagName)} at ${fx},${fy}`);
          break;
        }
      }
    }
  }
  return bad;
}

describe('the small phone uses its room', () => {
  test('360 x 640: the choice and the Roll field stand in the dock, in sight, the dock whole', () =>
    with_app({ ...sized(360, 640), deviceScaleFactor: 3 }, async (app) => {
      assert.deepEqual(await app.page.evaluate(out_of_sight,
        ['#table-line', '#history-toggle', 'label[for=mode-0]', 'label[for=mode-1]', 'label[for=mode-2]', '#roll']), []);
      const [scroll, client] = await app.page.evaluate(() => {
        const d = document.getElementById('dock');
        return [d.scrollHeight, d.clientHeight];
      });
      assert.ok(scroll <= client + 1, `nothing of the dock scrolled away: ${scroll} of ${client}`);
      // Chosen and typed where they stand, no menu opened.
      await app.page.locator('label[for=mode-1]').tap();
      await app.settled();
      assert.equal(await app.page.locator('#mode-1').isChecked(), true);
      await app.dice(4, 5);
      await app.page.locator('#roll').fill('2d6');
      await app.page.keyboard.press('Enter');
      await app.settled();
      assert.equal(await app.said(), '2d6: 9 (5, 4)');
      assert.equal(await app.page.locator('#menu').isVisible(), false);
    }));

  test('200 % zoom (195 x 422): the banner fits the screen, in proportion', () =>
    with_app({ ...sized(195, 422), deviceScaleFactor: 2 }, async (app) => {
      const banner = await app.page.locator('#banner').boundingBox();
      assert.ok(banner.x >= 0 && banner.x + banner.width <= 195 + 0.01, `inside 195 px: ${JSON.stringify(banner)}`);
      assert.ok(Math.abs(banner.width / banner.height - 320 / 50) < 0.01, 'a banner\'s shape');
      assert.ok(Math.abs(banner.y + banner.height - 422) < 0.01, 'on the bottom edge');
      await check_layout(app, 195, 422, '195x422');
    }));
});

// A profile left with changes, then three switches and back to it: the
// question of its kept changes waits for an answer.
const two_profiles = '[Save]\nprofile=1\n[Save1]\nprofilename1="Aria"\nstrength=14\n[Save2]\nprofilename2="Brom"\n';
async function come_back_to_kept(app) {
  await app.start_with_save(two_profiles);
  const top = () => app.page.evaluate(() => { document.getElementById('scroller').scrollTop = 0; });
  await top();
  await app.tap(182, 16);  // Stats
  await app.tap(214, 70);  // strength plus
  for (let i = 0; i < 4; ++i) {
    await top();
    await app.tap(47, 16);
  }
  await app.page.waitForFunction(() => document.querySelectorAll('#notice .choice').length === 2);
}

// The page scrolled to its top or its end.
const scroll_to = (app, end) => app.page.evaluate((end) => {
  const s = document.getElementById('scroller');
  s.scrollTop = end ? s.scrollHeight : 0;
}, end);

describe('an offer on coming back stays in sight', () => {
  const question = ['#status', '#notice .choice'];
  // Where the dock has its room, the question and the hit-point line both
  // stand in it; where the page scrolls (200 % zoom), the question stays
  // wherever it is scrolled and the line is reached by scrolling.
  for (const [w, h, dpr, scrolls] of [[390, 844, 3], [360, 640, 3], [844, 390, 3], [195, 422, 2, true]]) {
    test(`${w} x ${h}: the Restore / Discard question and the hit-point line both in sight until answered`, () =>
      with_app({ ...sized(w, h), deviceScaleFactor: dpr }, async (app) => {
        const check = async (when) => {
          for (const end of scrolls ? [false, true] : [false]) {
            await scroll_to(app, end);
            assert.deepEqual(await app.page.evaluate(out_of_sight, question), [], `${when}${end ? ', at the end' : ''}`);
          }
          // Where it scrolls, at its end.
          assert.deepEqual(await app.page.evaluate(out_of_sight, ['#table-line', ...question]), [], `${when}: the line too`);
        };
        await come_back_to_kept(app);
        assert.match(await app.page.locator('#status').textContent(), /^Profile 1 has unsaved changes from /);
        await check('as it comes');
        // Played on without an answer: still there.
        await scroll_to(app, false);
        await app.tap(134, 16);  // Rolls
        await app.tap(190, 363);  // initiative
        await check('after playing on');
        await check_layout(app, w, h, `${w}x${h} with the question`);
        // Answered, the dock is as before it came.
        await app.page.locator('#notice .choice', { hasText: 'Discard' }).tap();
        await app.settled();
        assert.equal(await app.page.locator('#notice .choice').count(), 0);
        await scroll_to(app, true);
        assert.deepEqual(await app.page.evaluate(out_of_sight, ['#table-line']), []);
        await check_layout(app, w, h, `${w}x${h} answered`);
      }));
  }
});

const layer_button = (app, name) => app.page.locator('#layer').getByRole('button', { name, exact: true });

async function activate(app, locator) {
  await locator.focus();
  await app.page.keyboard.press('Enter');
  await app.settled();
}

async function stored_text(app) {
  const s = await app.stored();
  return s === null ? null : Buffer.from([...s].map((c) => c.charCodeAt(0))).toString('utf8');
}

describe('every control, a real control', () => {
  test('the dice screen lists its controls by name; activating D20 rolls it', () => with_app({}, async (app) => {
    const tree = await app.page.locator('#layer').ariaSnapshot();
    for (const name of ['Save', 'Profile 1', 'Make', 'Rolls', 'Stats', 'Dice', 'D4', 'D20', 'Dice per roll, 1, more'])
      assert.ok(tree.includes(`button "${name}"`), `${name} in\n${tree}`);
    // In reading order: the tabs, then the dice.
    const names = await app.page.locator('#layer button').evaluateAll((bs) => bs.map((b) => b.getAttribute('aria-label')));
    assert.deepEqual(names.slice(0, 8), ['Save', 'Profile 1', 'Make', 'Rolls', 'Stats', 'Dice', 'D4', 'D6']);
    await app.dice(12);
    await activate(app, layer_button(app, 'D20'));
    assert.equal(await app.said(), '1D20: 12 (12)');
    // The overlay's closer is read first and has the focus; Space closes it.
    const focused = await app.page.evaluate(() => document.activeElement.getAttribute('aria-label'));
    assert.equal(focused, 'Close roll');
    await app.page.keyboard.press(' ');
    await app.settled();
    assert.equal(await layer_button(app, 'D20').count(), 1);
  }));

  test('each button lies over its control', () => with_app({}, async (app) => {
    const canvas = await app.page.locator('#canvas').boundingBox();
    const d20 = await layer_button(app, 'D20').boundingBox();
    const k = canvas.width / 256;
    const near = (a, b) => Math.abs(a - b) < 1;
    assert.ok(near(d20.x, canvas.x + 144 * k) && near(d20.y, canvas.y + 256 * k), JSON.stringify(d20));
    assert.ok(near(d20.width, 96 * k) && near(d20.height, 64 * k), JSON.stringify(d20));
  }));

  test('Tab reaches the Stats tab, Enter opens it, and "Strength …, plus" raises strength to 11 for the save', () =>
    with_app({}, async (app) => {
      let name = null;
      for (let i = 0; i < 12 && name !== 'Stats'; ++i) {
        await app.page.keyboard.press('Tab');
        name = await app.page.evaluate(() => document.activeElement.getAttribute('aria-label'));
      }
      assert.equal(name, 'Stats');
      const ring = await app.page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
      assert.equal(ring, 'solid', 'a visible focus ring');
      await app.page.keyboard.press('Enter');
      await app.settled();
      assert.deepEqual(await app.pixel(182, 27), [0, 255, 0], 'the stats tab is lit');
      assert.equal(await app.said(), 'Stats');
      await activate(app, app.page.locator('#layer').getByRole('button', { name: /^Strength \d+, plus$/ }));
      assert.equal(await app.said(), 'Strength 11');
      assert.equal(await layer_button(app, 'Strength 11, plus').count(), 1);
      await activate(app, layer_button(app, 'Save'));
      assert.equal(await app.said(), 'Profile 1 saved');
      assert.match(await stored_text(app), /\[Save1\]\n(.*\n)*strength=11\n/);
    }));

  test('the arrows move to the nearest control that way', () => with_app({}, async (app) => {
    await layer_button(app, 'D4').focus();
    const at = () => app.page.evaluate(() => document.activeElement.getAttribute('aria-label'));
    await app.page.keyboard.press('ArrowRight');
    assert.equal(await at(), 'D6');
    await app.page.keyboard.press('ArrowDown');
    assert.equal(await at(), 'D10');
    await app.page.keyboard.press('ArrowLeft');
    assert.equal(await at(), 'D8');
    await app.page.keyboard.press('ArrowUp');
    assert.equal(await at(), 'D4');
  }));

  test('a mark, a stepper and a save are said', () => with_app({}, async (app) => {
    await app.tap(134, 16);  // Rolls
    assert.equal(await app.said(), 'Rolls');
    const mark = app.page.locator('#layer').getByRole('switch', { name: 'Athletics proficient', exact: true });
    assert.equal(await mark.getAttribute('aria-checked'), 'false');
    await activate(app, mark);
    assert.equal(await app.said(), 'Athletics proficient');
    assert.equal(await mark.getAttribute('aria-checked'), 'true');
    await activate(app, layer_button(app, 'Death save successes 0, plus'));
    assert.equal(await app.said(), 'Death saves: 1 success, 0 failures');
    await app.tap(182, 16);  // Stats
    await app.tap(165, 166);  // constitution minus
    assert.equal(await app.said(), 'Constitution 9');
    await app.tap(16, 16);
    assert.equal(await app.said(), 'Profile 1 saved');
    await app.tap(47, 16);
    assert.equal(await app.said(), 'Profile 2');
  }));
});

// A real touch on canvas pixel (x, y) exactly: the page hands over whole CSS
// pixels, so the point is the first whole one inside that canvas pixel.
async function touch_line(app, x, y) {
  const box = await app.page.locator('#canvas').boundingBox();
  const css = (v, n, size) => Math.ceil((v * size) / n - 1e-9) + 0.25;
  await app.page.touchscreen.tap(box.x + css(x, 256, box.width), box.y + css(y, 480, box.height));
  await app.settled();
}

// A line two controls share, pressed with a real touch through the layer:
// both act, as without it.
const shared_lines = [
  ['the stepper column at x 190 lowers and raises strength again', async (app) => {
    await app.tap(182, 16);
    await touch_line(app, 190, 70);
    assert.equal(await app.said(), 'Strength 10');
    assert.equal(await layer_button(app, 'Strength 10, plus').count(), 1);
  }],
  ['the use marks at x 34 toggle slots 1 and 2', async (app) => {
    await app.tap(86, 16);
    await touch_line(app, 34, 110);
    for (const slot of [1, 2]) {
      const name = `Preset 1, slot ${slot} counted`;
      const mark = app.page.locator('#layer').getByRole('switch', { name, exact: true });
      assert.equal(await mark.getAttribute('aria-checked'), 'true', name);
    }
  }],
  ['the counters at x 150 lower and raise the current value', async (app) => {
    await app.tap(86, 16);
    await app.tap(50, 40);  // the counters
    await app.tap(236, 45);
    await app.tap(236, 45);  // maximum 3
    await touch_line(app, 150, 45);
    assert.equal(await layer_button(app, 'Resource 1 1 of 3, plus').count(), 1);
    assert.equal(await app.said(), 'Resource 1 1 of 3');
  }],
  ['the counters at x 219 lower and raise the maximum', async (app) => {
    await app.tap(86, 16);
    await app.tap(50, 40);
    await app.tap(236, 45);
    await app.tap(236, 45);  // maximum 3
    await touch_line(app, 219, 45);
    assert.equal(await layer_button(app, 'Resource 1 maximum 3, plus').count(), 1);
    assert.equal(await app.said(), 'Resource 1 1 of 3');
  }],
  ['the toggle under the tabs shares row 31 with the save tab', async (app) => {
    await app.tap(86, 16);
    await touch_line(app, 16, 31);
    assert.notEqual(await app.stored(), null, 'the save tab saved');
    const toggle = app.page.locator('#layer').getByRole('switch', { name: 'Resource counters', exact: true });
    assert.equal(await toggle.getAttribute('aria-checked'), 'true', 'and the toggle opened the counters');
  }],
];

describe('shared lines act on both controls through the layer', () => {
  for (const [what, run] of shared_lines) test(what, () => with_app({}, run));
});

async function history_lines(app) {
  return app.page.locator('#history-list li').evaluateAll((ls) => ls.map((l) => l.lastChild.textContent));
}

describe('the History', () => {
  test('collapsed to the newest line, opened by a tap, newest first, kept across starts, cleared by its button', () =>
    with_app({}, async (app) => {
      assert.equal(await app.page.locator('#history').isVisible(), false);
      const said = [];
      for (const [die, value] of [[[66, 96], 3], [[191, 96], 5], [[66, 192], 7]]) {
        await app.dice(value);
        await app.tap(...die);
        said.push(await app.said());
        await app.tap(...die);  // closes the overlay
      }
      assert.deepEqual(said, ['1D4: 3 (3)', '1D6: 5 (5)', '1D8: 7 (7)']);
      const toggle = app.page.locator('#history-toggle');
      assert.equal(await toggle.textContent(), `History: ${said[2]}`);
      await toggle.tap();
      assert.equal(await app.page.locator('#history').isVisible(), true);
      assert.deepEqual(await history_lines(app), [...said].reverse());
      assert.ok(await topmost(app, '#history-clear'));
      const times = await app.page.locator('#history-list time').count();
      assert.equal(times, 3, 'each with its time');

      await app.until_stored('History', (h) => h !== null && h.includes(said[2]));
      await app.reload();
      assert.deepEqual(await history_lines(app), [...said].reverse(), 'a reload keeps them');
      assert.equal(await app.stored(), null, 'Save.sav is written only by a save');

      await app.page.locator('#history-toggle').tap();
      await app.page.locator('#history-clear').tap();
      await app.settled();
      await app.page.locator('#notice button.choice', { hasText: 'Clear' }).tap();
      await app.settled();
      assert.deepEqual(await history_lines(app), []);
      await app.until_stored('History', (h) => h !== null && !h.includes(said[2]));
      await app.reload();
      assert.deepEqual(await history_lines(app), []);
    }));

  test('holds the last 100, newest first', () => with_app({}, async (app) => {
    await app.tap(134, 16);  // Rolls
    const index = await app.page.locator('#layer button').evaluateAll(
      (bs) => bs.findIndex((b) => b.getAttribute('aria-label') === 'Athletics, roll'));
    assert.ok(index >= 0);
    const dice = Array.from({ length: 105 }, (_, k) => (k % 20) + 1);
    await app.dice(...dice);
    await app.page.evaluate((i) => { for (let k = 0; k < 105; ++k) window.rollbook.press(i); }, index);
    await app.settled();
    const lines = await history_lines(app);
    assert.equal(lines.length, 100);
    const athletics = (d) => `Athletics: ${d} (${d} +0 +0)${d === 20 ? ', natural 20' : d === 1 ? ', natural 1' : ''}`;
    assert.deepEqual(lines, dice.slice(5).reverse().map(athletics), 'the newest first');
    assert.equal(lines[0], await app.said());
  }));
});
