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
import { kill_browser, launch_on, open_on, start, temp_dir } from './app.mjs';

const runs = Number(process.env.ROLLBOOK_KILL_RUNS) || 3;
const tabs = { save: [16, 16], profile: [47, 16], stats: [182, 16] };
const strength_up = [214, 70];
const dexterity_up = [214, 110];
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

// Save.sav as the next start finds it: a copy still in local storage is
// taken over, else the durable store's. Read on a page of the origin that is
// not the app, so the app writes nothing first.
async function found_after(dir) {
  const context = await launch_on(dir);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(`${env.url}icons/icon-192.png`);
    return await page.evaluate(async () =>
      localStorage.getItem('Save.sav') ?? await window.__read_record('Save.sav'));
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
