// Work that survives the browser's end, tried the way a phone's system ends
// it: SIGKILL of the browser's process, no beforeunload, no polite close,
// then the browser started again on the same profile folder.
// - Save, reset, import and Undo: what the page called saved is on disk.
//   ROLLBOOK_KILL_RUNS sets the runs of each (3 here; scripts/kill-web runs
//   20); ROLLBOOK_SITE tries another build the same way.
// - The recovery copy: unsaved changes of two profiles come back, offered
//   by name; Restore gives the very values, Discard leaves Save.sav as it was.
// - A storage with no room: the copy's failure is told, nothing else breaks.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { kill_browser, launch_on, open_on, open_with_full_storage, start, temp_dir } from './app.mjs';

const runs = Number(process.env.ROLLBOOK_KILL_RUNS) || 3;
const tabs = { save: [16, 16], profile: [47, 16], stats: [182, 16] };
const strength_up = [214, 70];
const dexterity_up = [214, 118];
const reset = [30, 40];  // under the save tab, on the stats screen
const two_profiles =
  '[Save]\nprofile=1\n[Save1]\nprofilename1="Aria"\nstrength=14\nhitdice=10\n' +
  '[Save2]\nprofilename2="Brom"\nstrength=18\n';
const other_save = '[Save]\nprofile=3\n[Save3]\nprofilename3="Cid"\nstrength=7\n[Save4]\nrq1=4\n';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// The app in a browser of its own on `dir`.
async function open_in(dir) {
  return open_on(await launch_on(dir), env.url);
}

// In the page: Save.sav as this tab holds it (what it called saved), a byte
// a character. A build without the durable store held it in local storage.
function held_by_page() {
  const s = window.rbStore;
  if (!s) return localStorage.getItem('Save.sav');
  const b = s.bytes(0);
  return b ? String.fromCharCode(...b) : null;
}

// Save.sav as the next start finds it: the durable store's, or where it
// holds neither a Save.sav nor the mark of a take-over, a copy in local
// storage (an earlier build's). Read on a page of the origin that is not
// the app, so the app writes nothing first.
async function found_after(dir) {
  const context = await launch_on(dir);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(`${env.url}icons/icon-192.png`);
    return await page.evaluate(async () => {
      const held = await window.__read_record('Save.sav');
      if (held !== null || await window.__read_record('taken over') !== null) return held;
      return localStorage.getItem('Save.sav');
    });
  } finally {
    await context.close();
  }
}

// Starts the app on `text`; a build without the durable store reads it
// from local storage.
async function seed(app, text) {
  if (await app.page.evaluate(() => !!window.rbStore)) return app.start_with_save(text);
  await app.page.evaluate((t) => localStorage.setItem('Save.sav', t), text);
  await app.reload();
}

const live_says = (app, re) => app.page.waitForFunction(
  (src) => new RegExp(src).test(document.getElementById('live').textContent), re.source, { polling: 10 });
const status_says = (app, re) => app.page.waitForFunction(
  (src) => new RegExp(src).test(document.getElementById('status').textContent), re.source, { polling: 10 });

async function import_file(app, text, name) {
  app.page.once('dialog', (d) => d.accept());
  await app.show_tools();
  const [chooser] = await Promise.all([app.page.waitForEvent('filechooser'), app.page.click('#import')]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(text) });
}

// Each operation from a start on two_profiles, up to the moment the page
// says it is done. Undo's write is the one that takes the reset back.
const operations = {
  async save(app) {
    await app.tap(...tabs.stats);
    await app.tap(...strength_up);
    await app.tap(...tabs.save);
    await live_says(app, /Profile 1 saved/);
  },
  async reset(app) {
    await app.tap(...tabs.stats);
    await app.tap(...reset);
    await status_says(app, /^Profile 1 reset$/);
  },
  async import(app) {
    await import_file(app, other_save, 'party.sav');
    await status_says(app, /^Imported party\.sav/);
  },
  async undo(app) {
    await app.tap(...tabs.stats);
    await app.tap(...reset);
    await status_says(app, /^Profile 1 reset$/);
    const reset_bytes = await app.page.evaluate(held_by_page);
    await app.page.click('#undo');
    await status_says(app, /^Undone/);
    return reset_bytes;
  },
};

describe('what the page calls saved is on disk when the browser is killed 100 ms later', () => {
  for (const [what, run] of Object.entries(operations)) {
    test(`${what}, ${runs} runs`, async () => {
      const lost = [];
      for (let i = 0; i < runs; ++i) {
        const folder = temp_dir();
        try {
          const app = await open_in(folder.dir);
          await seed(app, two_profiles);
          const was = (await run(app)) ?? two_profiles;
          const said = await app.page.evaluate(held_by_page);
          assert.notEqual(said, was, 'the operation changed Save.sav');
          await app.page.waitForTimeout(100);
          await kill_browser(folder.dir);
          const found = await found_after(folder.dir);
          if (found !== said) lost.push({ run: i, found: found === null ? 'no Save.sav' : 'other bytes' });
        } finally {
          folder.remove();
        }
      }
      if (lost.length) console.log(`${what}: lost in ${lost.length} of ${runs}`, JSON.stringify(lost));
      assert.deepEqual(lost, [], `${what}: kept in every run`);
    });
  }
});

// The [SaveN] section of a Save.sav, every line of it.
function section(text, n) {
  const m = text.match(new RegExp(`^\\[Save${n}\\]\n((?:[^[].*\n)*)`, 'm'));
  return m ? m[1] : null;
}

const choice = (app, name) => app.page.locator('#notice button.choice', { hasText: name });

// The edits of each profile; on the stats screen.
const edits = {
  1: [strength_up, strength_up, dexterity_up],
  2: [dexterity_up, dexterity_up],
};

async function edit(app, n) {
  for (const at of edits[n]) await app.tap(...at);
}

// Profile n's section as the edits and a Save leave it, from a start on
// two_profiles: what Restore must give back.
async function saved_after_edits(n) {
  const folder = temp_dir();
  try {
    const app = await open_in(folder.dir);
    await app.start_with_save(two_profiles);
    await app.tap(...tabs.stats);
    for (let i = 1; i < n; ++i) await app.tap(...tabs.profile);
    await edit(app, n);
    await app.tap(...tabs.save);
    await live_says(app, new RegExp(`Profile ${n} saved`));
    const text = await app.stored();
    await app.context.close();
    return section(text, n);
  } finally {
    folder.remove();
  }
}

// Edits profile 1, switches (its changes kept apart), edits profile 2, and
// the browser is killed two seconds after the last change. Returns each
// profile's stats screen as it was shown.
async function edit_two_and_kill(folder) {
  const app = await open_in(folder.dir);
  await app.start_with_save(two_profiles);
  await app.tap(...tabs.stats);
  await edit(app, 1);
  const shown = { 1: await app.picture() };
  await app.tap(...tabs.profile);
  await status_says(app, /^Unsaved changes of Profile 1 dropped/);
  await edit(app, 2);
  shown[2] = await app.picture();
  await app.page.waitForTimeout(2000);
  await kill_browser(folder.dir);
  return shown;
}

const kept_offer = /^Unsaved changes from [A-Z][a-z]{2} \d{1,2}, \d\d:\d\d were kept: Profile 1 \(Aria\), Profile 2 \(Brom\)$/;
// The question is said with its answers.
const kept_offer_said = new RegExp(`${kept_offer.source.slice(0, -1)}: Restore or Discard$`);

describe('unsaved changes outlive a killed browser', () => {
  test('the start offers both profiles; Restore gives back every value, still unsaved', async () => {
    const expected = { 1: await saved_after_edits(1), 2: await saved_after_edits(2) };
    assert.notEqual(expected[1], section(two_profiles, 1));
    const folder = temp_dir();
    try {
      const shown = await edit_two_and_kill(folder);
      const app = await open_in(folder.dir);
      await status_says(app, kept_offer);
      assert.match(await app.said(), kept_offer_said, 'the live region says the offer');
      assert.equal((await app.said_lines()).length, 1, 'and says it once');
      assert.equal(await choice(app, 'Restore').isVisible(), true);
      assert.equal(await choice(app, 'Discard').isVisible(), true);
      assert.equal(await app.stored(), two_profiles, 'Save.sav as it was');

      // The start shows Save.sav's profile 1, as every start does; Restore puts
      // its kept values back over it, and profile 2's are offered when it is
      // shown.
      for (const n of [1, 2]) {
        if (n === 2) {
          await app.tap(...tabs.profile);
          await status_says(app, /^Profile 2 has unsaved changes from \d\d:\d\d$/);
          assert.deepEqual((await app.said_lines()).map((l) => l.replace(/\d\d:\d\d/, 'HH:MM')),
            ['Profile 2, Brom', 'Profile 2 has unsaved changes from HH:MM: Restore or Discard']);
        }
        assert.equal(await app.page.title(), `Rollbook — Profile ${n}`);
        await choice(app, 'Restore').click();
        await app.settled();
        assert.equal(await app.page.title(), `Rollbook — Profile ${n}, unsaved`);
        await app.tap(...tabs.stats);
        assert.equal(await app.picture(), shown[n], `profile ${n}: the very screen that was shown`);
        assert.equal(section(await app.stored(), n), section(two_profiles, n), 'Restore writes nothing');
        await app.tap(...tabs.save);
        await live_says(app, new RegExp(`Profile ${n} saved`));
        assert.equal(section(await app.stored(), n), expected[n], `every key of profile ${n}`);
      }
      assert.deepEqual(app.errors, []);
      await app.context.close();
    } finally {
      folder.remove();
    }
  });

  test('Discard leaves Save.sav byte for byte and the copy goes', async () => {
    const folder = temp_dir();
    try {
      await edit_two_and_kill(folder);
      let app = await open_in(folder.dir);
      await status_says(app, kept_offer);
      await choice(app, 'Discard').click();
      await app.settled();
      assert.equal(await choice(app, 'Restore').count(), 0, 'the question is answered');
      assert.equal(await app.page.locator('#undo').isVisible(), true, 'Discard offers Undo');
      await app.until_stored('Unsaved.sav', (v) => v === null);
      assert.equal(await app.stored(), two_profiles);
      await app.context.close();

      app = await open_in(folder.dir);
      assert.doesNotMatch(await app.page.locator('#status').textContent(), /kept/, 'nothing is offered again');
      assert.equal(await app.stored(), two_profiles);
      assert.deepEqual(app.errors, []);
      await app.context.close();
    } finally {
      folder.remove();
    }
  });
});

describe('switching keeps the dropped changes', () => {
  test('a round of all four profiles and back offers them; Restore puts them back', async () => {
    const folder = temp_dir();
    try {
      const app = await open_in(folder.dir);
      await app.start_with_save(two_profiles);
      await app.tap(...tabs.stats);
      await edit(app, 1);
      const changed = await app.picture();
      for (let i = 0; i < 3; ++i) await app.tap(...tabs.profile);
      assert.equal(await app.page.title(), 'Rollbook — Profile 4');
      await app.tap(...tabs.profile);
      assert.equal(await app.page.title(), 'Rollbook — Profile 1');
      await status_says(app, /^Profile 1 has unsaved changes from \d\d:\d\d$/);
      // The switch is said first, then its question with its answers, once.
      assert.deepEqual((await app.said_lines()).map((l) => l.replace(/\d\d:\d\d/, 'HH:MM')),
        ['Profile 1, Aria', 'Profile 1 has unsaved changes from HH:MM: Restore or Discard']);
      assert.notEqual(await app.picture(), changed, 'the switch shows the saved values');
      // By keyboard as well as by touch.
      await choice(app, 'Restore').focus();
      await app.page.keyboard.press('Enter');
      await app.settled();
      assert.equal(await app.picture(), changed);
      assert.equal(await app.page.title(), 'Rollbook — Profile 1, unsaved');
      assert.equal(await app.stored(), two_profiles, 'nothing written to Save.sav');
      assert.deepEqual(app.errors, []);
      await app.context.close();
    } finally {
      folder.remove();
    }
  });
});

describe('a storage with no room', () => {
  test('the copy\'s failure is told once and nothing else breaks', async () => {
    const app = await open_with_full_storage(env.url, two_profiles);
    try {
      await app.tap(...tabs.stats);
      await app.tap(...strength_up);
      const told = "Unsaved changes not kept: this browser's storage is full";
      await status_says(app, new RegExp(`^${told}$`));
      assert.match(await app.said(), new RegExp(told));
      assert.equal(await app.page.title(), 'Rollbook — Profile 1, unsaved');
      const shown = await app.picture();
      // The sheet still answers presses, and the failure is not told again.
      await app.tap(...strength_up);
      assert.notEqual(await app.picture(), shown);
      await app.page.waitForTimeout(1500);
      assert.equal(await app.said(), 'Strength 16', 'told once, not again at each write');
      await app.tap(...tabs.save);
      await status_says(app, /^Not saved: this browser's storage is full$/);
      assert.equal(await app.page.title(), 'Rollbook — Profile 1, unsaved');
      assert.equal(await app.stored(), two_profiles);
      assert.equal(await app.stored('Unsaved.sav'), null);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });
});

// The clock stands still: the copy's second of quiet never ends, so only
// the page being hidden has it written.
const still_clock = () => {
  const at = Date.now();
  Date.now = () => at;
};

async function open_with(dir, init) {
  const context = await launch_on(dir);
  await context.addInitScript(init);
  return open_on(context, env.url);
}

const record = (app, name) => app.page.evaluate((n) => window.__read_record(n), name);
const until_record = (app, name, present) => app.until_stored(name, (v) => (v !== null) === present);

describe('the page hidden', () => {
  for (const event of ['pagehide', 'freeze', 'visibilitychange']) {
    test(`${event} has the waiting recovery copy written at once, with no frames while it waits`, async () => {
      const folder = temp_dir();
      try {
        const app = await open_with(folder.dir, still_clock);
        await app.start_with_save(two_profiles);
        await app.tap(...tabs.stats);
        // The first change is kept at once; the next waits for a second of the clock.
        await app.tap(...strength_up);
        await app.until_stored('Unsaved.sav', (v) => /strength=15\n/.test(v));
        await app.tap(...strength_up);
        const frames = await app.page.evaluate(() => window.__frames.run);
        await app.page.waitForTimeout(1500);
        assert.match(await record(app, 'Unsaved.sav'), /strength=15\n/, 'not yet: the clock has not moved a second');
        assert.equal(await app.page.evaluate(() => window.__frames.run), frames, 'no animation frames while waiting');
        await app.page.evaluate((e) => {
          if (e === 'visibilitychange') Object.defineProperty(document, 'visibilityState', { get: () => 'hidden' });
          (e === 'pagehide' ? window : document).dispatchEvent(new Event(e));
        }, event);
        await app.until_stored('Unsaved.sav', (v) => /strength=16\n/.test(v));
        assert.match(await record(app, 'Unsaved.sav'), /\[Save1\][^[]*strength=16/);
        assert.equal(await app.stored(), two_profiles, 'Save.sav as it was');
        assert.deepEqual(app.errors, []);
        await app.context.close();
      } finally {
        folder.remove();
      }
    });
  }
});

describe('save automatically', () => {
  test('off by default; on, it is remembered and a change reaches Save.sav without a press', async () => {
    const folder = temp_dir();
    try {
      let app = await open_in(folder.dir);
      await app.start_with_save(two_profiles);
      await app.show_tools();
      const sw = app.page.getByRole('switch', { name: 'Save automatically' });
      assert.equal(await sw.getAttribute('aria-checked'), 'false');
      await sw.click();
      await app.settled();
      assert.equal(await sw.getAttribute('aria-checked'), 'true');
      await until_record(app, 'settings', true);
      await app.context.close();

      app = await open_in(folder.dir);
      await app.show_tools();
      assert.equal(await app.page.getByRole('switch', { name: 'Save automatically' }).getAttribute('aria-checked'),
                   'true', 'remembered on this device');
      // The open menu dims the canvas and a press there only closes it: closed first.
      await app.hide_tools();
      assert.equal(await app.page.locator('#shade').isVisible(), false, 'the canvas free again');
      await app.tap(...tabs.stats);
      await app.tap(...strength_up);
      await app.until_stored('Save.sav', (v) => /strength=15\n/.test(v));
      await app.page.waitForFunction(() => !document.title.endsWith('unsaved'), null, { polling: 50 });
      assert.deepEqual(app.errors, []);
      await app.context.close();
    } finally {
      folder.remove();
    }
  });
});

describe('a save of an earlier version', () => {
  test('is taken over from local storage and kept there until the durable store holds it', async () => {
    const folder = temp_dir();
    try {
      // Writes refused: the copy in local storage stays.
      let app = await open_with(folder.dir, () => {
        if (sessionStorage.getItem('refuse') === '1')
          IDBObjectStore.prototype.put = function () { throw new DOMException('no', 'UnknownError'); };
      });
      await app.page.evaluate((t) => { localStorage.setItem('Save.sav', t); sessionStorage.setItem('refuse', '1'); },
                              two_profiles);
      await app.reload();
      await app.tap(...tabs.stats);
      const shown = await app.picture();
      assert.equal(await app.page.evaluate(() => localStorage.getItem('Save.sav')), two_profiles, 'kept there');
      assert.equal(await app.stored(), null);
      await app.page.evaluate(() => sessionStorage.removeItem('refuse'));
      await app.context.close();

      app = await open_in(folder.dir);
      await app.page.waitForFunction(() => localStorage.getItem('Save.sav') === null, null, { polling: 50 });
      assert.equal(await app.stored(), two_profiles, 'taken over once it is on disk');
      await app.tap(...tabs.stats);
      assert.equal(await app.picture(), shown, 'the same values');
      assert.deepEqual(app.errors, []);
      await app.context.close();
    } finally {
      folder.remove();
    }
  });
});
