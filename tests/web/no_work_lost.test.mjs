// No work lost in the browser: unsaved changes shown and asked about, Undo
// for a reset, a switch that dropped changes and an import, failed writes
// told with their reason, an import that checks and asks, one live tab.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { closeSync, openSync, ftruncateSync } from 'node:fs';
import { join } from 'node:path';
import { App, open_app, open_with_full_storage, start, temp_dir, with_open_app } from './app.mjs';

const tabs = { save: [16, 16], profile: [47, 16], stats: [182, 16] };
const strength_up = [214, 70];
const reset = [30, 40];  // under the save tab, on the stats screen

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const with_app = (fn, options) => with_open_app(env, fn, options);

const two_profiles =
  '[Save]\nprofile=1\n[Save1]\nprofilename1="Aria"\nstrength=14\nhitdice=10\n' +
  '[Save2]\nprofilename2="Brom"\nstrength=18\n';

async function start_with(app, text) {
  await app.start_with_save(text);
}

const stored = (app) => app.stored();
const status = (app) => app.page.locator('#status').textContent();
const title = (app) => app.page.title();
const undo_shown = (app) => app.page.locator('#undo').isVisible();

describe('unsaved changes', () => {
  test('the title and the page say so; closing asks only then', () => with_app(async (app) => {
    assert.equal(await title(app), 'Rollbook — Profile 1');
    assert.equal(await app.page.locator('#unsaved').isVisible(), false);
    await app.tap(...tabs.stats);
    await app.tap(...strength_up);
    assert.equal(await title(app), 'Rollbook — Profile 1, unsaved');
    assert.equal(await app.page.locator('#unsaved').textContent(), 'Unsaved changes');
    assert.equal(await app.page.locator('#unsaved').isVisible(), true);

    let asked = null;
    app.page.once('dialog', (d) => { asked = d.type(); return d.dismiss(); });
    await app.page.close({ runBeforeUnload: true });
    await app.page.waitForTimeout(300);
    assert.equal(asked, 'beforeunload', 'closing with changes asks');
    assert.equal(app.page.isClosed(), false, 'staying keeps the page');

    await app.tap(...tabs.save);
    assert.equal(await title(app), 'Rollbook — Profile 1');
    assert.equal(await app.page.locator('#unsaved').isVisible(), false);
    let asked_again = false;
    app.page.on('dialog', (d) => { asked_again = true; return d.accept(); });
    await app.page.close({ runBeforeUnload: true });
    await app.page.waitForEvent('close');
    assert.equal(asked_again, false, 'nothing is asked when all is saved');
  }));
});

describe('undo', () => {
  test('a near-miss reset is undone to the same bytes, by the button and by Ctrl+Z', () => with_app(async (app) => {
    await start_with(app, two_profiles);
    await app.tap(...tabs.stats);
    const shown = await app.picture();
    for (const how of ['button', 'keys']) {
      await app.tap(...reset);
      assert.doesNotMatch(await stored(app), /\[Save1\]/);
      assert.equal(await status(app), 'Profile 1 reset');
      assert.equal(await undo_shown(app), true);
      if (how === 'button') await app.page.click('#undo');
      else await app.page.keyboard.press('Control+z');
      await app.settled();
      assert.equal(await stored(app), two_profiles, `${how}: the same bytes`);
      assert.equal(await app.picture(), shown, `${how}: the same values on screen`);
      assert.equal(await undo_shown(app), false);
      assert.match(await status(app), /^Undone/);
    }
  }));

  test('a switch that dropped unsaved changes is undone to the same values', () => with_app(async (app) => {
    await start_with(app, two_profiles);
    await app.tap(...tabs.stats);
    await app.tap(...strength_up);
    const changed = await app.picture();
    await app.tap(...tabs.profile);
    assert.equal(await status(app), 'Unsaved changes of Profile 1 dropped');
    assert.equal(await title(app), 'Rollbook — Profile 2');
    assert.notEqual(await app.picture(), changed);
    await app.page.click('#undo');
    await app.settled();
    assert.equal(await app.picture(), changed);
    assert.equal(await title(app), 'Rollbook — Profile 1, unsaved');
    assert.equal(await stored(app), two_profiles, 'the file is untouched');
  }));

  test('the offer ends at the next change', () => with_app(async (app) => {
    await start_with(app, two_profiles);
    await app.tap(...tabs.stats);
    await app.tap(...reset);
    assert.equal(await undo_shown(app), true);
    await app.tap(...strength_up);
    assert.equal(await undo_shown(app), false);
    await app.page.keyboard.press('Control+z');
    await app.settled();
    assert.doesNotMatch(await stored(app), /\[Save1\]/, 'Ctrl+Z undoes nothing now');
  }));
});

describe('a save that fails says so', () => {
  for (const [what, open, said] of [
    ['a write refused at once', async () => {
      const app = await open_app(env);
      await start_with(app, two_profiles);
      await app.page.evaluate(() => {
        IDBObjectStore.prototype.put = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };
      });
      return app;
    }, "Not saved: this browser's storage is blocked"],
    ['the storage full', () => open_with_full_storage(env.url, two_profiles),
     "Not saved: this browser's storage is full"],
  ]) {
    test(`with ${what}`, async () => {
      const app = await open();
      try {
        await app.tap(...tabs.stats);
        await app.tap(...strength_up);
        const shown = await app.picture();
        await app.tap(...tabs.save);
        await app.page.waitForFunction((t) => document.getElementById('status').textContent === t, said);
        assert.match(await app.said(), new RegExp(said), 'the live region says it');
        assert.equal(await title(app), 'Rollbook — Profile 1, unsaved');
        assert.equal(await app.page.locator('#unsaved').isVisible(), true);
        assert.equal(await app.picture(), shown, 'the values stay on screen');
        assert.equal(await stored(app), two_profiles);
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }

  test('with storage blocked outright, a save and Export say why', () => with_app(async (app) => {
    await app.tap(...tabs.stats);
    await app.tap(...strength_up);
    await app.tap(...tabs.save);
    assert.equal(await status(app), "Not saved: this browser's storage is blocked");
    await app.show_tools();
    await app.page.click('#export');
    assert.equal(await status(app), "Cannot export: this browser's storage is blocked.");
  }, {
    init: () => {
      for (const name of ['localStorage', 'indexedDB']) {
        Object.defineProperty(window, name, {
          get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
        });
      }
    },
  }));
});

describe('"Save automatically" with the storage full', () => {
  test('switched on, it says why it is not and the switch shows off', async () => {
    const app = await open_with_full_storage(env.url, two_profiles);
    try {
      await app.show_tools();
      const sw = app.page.getByRole('switch', { name: 'Save automatically' });
      await sw.click();
      const said = "Not saving automatically: this browser's storage is full";
      await app.page.waitForFunction((t) => document.getElementById('status').textContent === t, said);
      await app.settled();
      assert.equal(await sw.getAttribute('aria-checked'), 'false');
      assert.equal(await app.page.locator('#status').getAttribute('class'), 'error');
      assert.match((await app.said_lines()).join('\n'), new RegExp(said), 'the live region says it');
      assert.equal(await app.stored('settings'), null);
      await app.hide_tools();
      // No save is tried behind the player's back: a change stays unsaved.
      await app.tap(...tabs.stats);
      await app.tap(...strength_up);
      await app.page.waitForTimeout(1500);
      assert.equal(await title(app), 'Rollbook — Profile 1, unsaved');
      assert.doesNotMatch(await status(app), /^Not saved/);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});

// Picks a file; `answer` says yes (true), no (false) to the question, or
// expects none (null). Returns the question asked.
async function import_file(app, text, name, answer = true) {
  let asked = null;
  const on_dialog = (d) => {
    asked = d.message();
    return answer ? d.accept() : d.dismiss();
  };
  app.page.on('dialog', on_dialog);
  const before = await status(app);
  await app.show_tools();
  const [chooser] = await Promise.all([app.page.waitForEvent('filechooser'), app.page.click('#import')]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(text) });
  await app.page.waitForFunction((b) => document.getElementById('status').textContent !== b, before);
  await app.settled();
  app.page.off('dialog', on_dialog);
  await app.hide_tools();
  if (answer === null) assert.equal(asked, null, 'no question for a file refused');
  return asked;
}

const other_save = '[Save]\nprofile=3\n[Save3]\nprofilename3="Cid"\nstrength=7\n[Save4]\nrq1=4\n';

describe('import', () => {
  for (const [what, text] of [
    ['a file of only [Save]', '[Save]\nprofile=2\n'],
    ['another program\'s INI', '[Save]\nprofile=1\n[Save1]\nwindow=3\nvolume=7\n[Other]\nx=1\n'],
  ]) {
    test(`${what} is refused, the file unchanged`, () => with_app(async (app) => {
      await start_with(app, two_profiles);
      const shown = await app.picture();
      await import_file(app, text, 'other.ini', null);
      assert.equal(await status(app), 'other.ini holds no Rollbook profile; nothing changed');
      assert.equal(await stored(app), two_profiles);
      assert.equal(await app.picture(), shown);
    }));
  }

  test('a save is asked about, applied, said and undone', () => with_app(async (app) => {
    await start_with(app, two_profiles);
    const shown = await app.picture();
    assert.equal(await import_file(app, other_save, 'party.sav', false),
      'Replace all four profiles with the ones in party.sav?');
    assert.equal(await stored(app), two_profiles, 'a no changes nothing');

    await import_file(app, other_save, 'party.sav', true);
    assert.equal(await stored(app), other_save);
    assert.equal(await status(app), 'Imported party.sav: profiles 3 and 4');
    assert.equal(await title(app), 'Rollbook — Profile 3');
    assert.notEqual(await app.picture(), shown);
    assert.equal(await undo_shown(app), true);

    await app.page.click('#undo');
    await app.settled();
    assert.equal(await stored(app), two_profiles);
    assert.equal(await app.picture(), shown);
    assert.equal(await title(app), 'Rollbook — Profile 1');
  }));

  test('a real save too big for the storage is refused as that, not as no save', async () => {
    const app = await open_with_full_storage(env.url, two_profiles);
    try {
    const shown = await app.picture();
    await app.page.evaluate(() => {
      const live = document.getElementById('live');
      window.__said = [];
      // Each line said (the unsaved mark's coming or going is a line of its own).
      new MutationObserver(() => window.__said.push(...Array.from(live.querySelectorAll('p'), (p) => p.textContent)))
        .observe(live, { childList: true, subtree: true });
    });
    const big = `[Save1]\nstrength=12\nmake1name="${'x'.repeat(15 * 1024 * 1024)}"\n`;
    const asked = await import_file(app, big, 'big.sav', true);
    assert.equal(asked, 'Replace all four profiles with the ones in big.sav?');
    // Said in the live region (the notice may go on to the recovery copy's own failure).
    await app.page.waitForFunction(() => window.__said.includes("Not imported: this browser's storage is full"));
    assert.doesNotMatch(await status(app), /^Imported/);
    assert.equal(await title(app), 'Rollbook — Profile 1');
    assert.equal(await app.picture(), shown, 'the values on screen as they were');
    assert.equal(await stored(app), two_profiles);
    assert.equal(await undo_shown(app), false);
    } finally {
      await app.close();
    }
  });

  // Sparse files: only their size is real.
  const most = 64 * 1024 * 1024;
  for (const [size, said] of [
    [most, /^big\.sav holds no Rollbook profile; nothing changed$/],
    [most + 1, /^big\.sav cannot be imported \(it is larger than 64 MB, the most a save may hold\); nothing changed$/],
    [70 * 1000 * 1000, /^big\.sav cannot be imported \(it is larger than 64 MB, the most a save may hold\); nothing changed$/],
  ]) {
    test(`a file of ${size} bytes is held to the app's own limit`, () => with_app(async (app) => {
      await start_with(app, two_profiles);
      const folder = temp_dir();
      try {
        const path = join(folder.dir, 'big.sav');
        const fd = openSync(path, 'w');
        ftruncateSync(fd, size);
        closeSync(fd);
        const before = await status(app);
        await app.show_tools();
        const [chooser] = await Promise.all([app.page.waitForEvent('filechooser'), app.page.click('#import')]);
        await chooser.setFiles(path);
        await app.page.waitForFunction((b) => document.getElementById('status').textContent !== b, before,
                                       { timeout: 60000 });
        assert.match(await status(app), said);
        assert.doesNotMatch(await status(app), /browser's storage/);
        assert.equal(await stored(app), two_profiles);
      } finally {
        folder.remove();
      }
    }));
  }

  test('a long file name is shortened and stays on the page', () => with_app(async (app) => {
    const name = `${'a-very-long-name-'.repeat(17)}end.sav`;
    assert.ok(name.length >= 291);
    await import_file(app, 'hello', name, null);
    const text = await status(app);
    assert.ok(text.length < 100, text);
    assert.match(text, /^a-very-long-name-a-very-…name-end\.sav holds no Rollbook profile/);
    const box = await app.page.locator('#status').boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 390, `inside the page: ${JSON.stringify(box)}`);
    const overflow = await app.page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(overflow <= 390, `no sideways scroll: ${overflow}`);
  }));
});

describe('one live tab', () => {
  test('a second tab is told and takes over; the stale tab cannot overwrite the newer save', () => with_app(async (a) => {
    await a.tap(...tabs.stats);
    await a.tap(...strength_up);  // 11, unsaved, in the older tab

    const page = await a.context.newPage();
    const b = new App(page, a.context, a.errors);
    await page.goto(env.url);
    await b.settled();
    const told = page.locator('#elsewhere');
    await told.waitFor({ state: 'visible' });
    assert.equal(await page.locator('#elsewhere-text').textContent(), 'Rollbook is open in another tab');
    assert.equal(await a.page.locator('#elsewhere').isVisible(), false, 'the first tab stays live');

    await page.click('#use-here');
    await a.page.locator('#elsewhere').waitFor({ state: 'visible' });
    await told.waitFor({ state: 'hidden' });
    assert.equal(await title(a), 'Rollbook — Profile 1, unsaved', 'the stopped tab keeps its changes, marked');

    // The newer tab saves strength 16.
    await b.tap(...tabs.stats);
    for (let i = 0; i < 6; ++i) await b.tap(...strength_up);
    await b.tap(...tabs.save);
    assert.match(await b.stored(), /strength=16\n/);
    const newer = await b.stored();

    // A stopped tab writes nothing, even when asked directly.
    await a.page.evaluate(() => window.rollbook && window.rollbook.act('undo'));
    assert.equal(await a.stored(), newer);

    // The stale tab takes the app back: it asks, then starts from the newer save.
    await a.page.bringToFront();
    let asked = null;
    a.page.once('dialog', (d) => { asked = d.message(); return d.accept(); });
    await Promise.all([a.page.waitForEvent('load'), a.page.click('#use-here')]);
    await a.settled();
    assert.match(asked, /Another tab saved since/);
    await page.locator('#elsewhere').waitFor({ state: 'visible' });
    await a.page.locator('#elsewhere').waitFor({ state: 'hidden' });
    await a.tap(...tabs.save);
    assert.equal(await a.stored(), newer, 'strength 16 stays');
  }));

  // What a player sees at the point where an element stands: the element
  // itself, not something over it.
  const in_sight = (locator) => locator.evaluate((el) => {
    const r = el.getBoundingClientRect();
    return r.width > 0 && el.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2));
  });

  test('a second tab shows its start offer with the notice, and answers it after "Use here"', () => with_app(async (a) => {
    await a.tap(...tabs.stats);
    await a.tap(...strength_up);  // 11, unsaved, kept in the copy
    await a.until_stored('Unsaved.sav', (v) => v !== null);
    const changed = await a.picture();

    const page = await a.context.newPage();
    const b = new App(page, a.context, a.errors);
    await page.goto(env.url);
    await b.settled();
    await page.locator('#elsewhere').waitFor({ state: 'visible' });
    const offer = /^Unsaved changes from [A-Z][a-z]{2} \d{1,2}, \d\d:\d\d were kept: Profile 1$/;
    await page.waitForFunction((src) => new RegExp(src).test(document.getElementById('elsewhere-said').textContent),
                               offer.source);
    assert.equal(await in_sight(page.locator('#elsewhere-text')), true);
    assert.equal(await in_sight(page.locator('#elsewhere-said')), true, 'the offer is in sight with the notice');

    await page.click('#use-here');
    await page.locator('#elsewhere').waitFor({ state: 'hidden' });
    await b.settled();
    assert.match(await status(b), offer);
    assert.doesNotMatch(await page.locator('body').innerText(), /open in another tab/, 'the notice is gone');
    const restore = page.locator('#notice button.choice', { hasText: 'Restore' });
    assert.equal(await in_sight(restore), true);
    await restore.click();
    await b.settled();
    assert.equal(await title(b), 'Rollbook — Profile 1, unsaved');
    await b.tap(...tabs.stats);
    assert.equal(await b.picture(), changed, 'the kept values');
    await a.page.locator('#elsewhere').waitFor({ state: 'visible' });
  }));
});
