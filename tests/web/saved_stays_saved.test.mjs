// A save stays what the page called saved, at the store's seams, tried with
// SIGKILL of the browser's process and a start on the same profile folder:
// - the writes of one task (a save and the copy's rewrite after it) land
//   together or not at all, and the next start offers nothing of what a save
//   holds, killed 0, 150 or 400 ms after "saved", or closed at once;
// - a save an earlier version left in local storage is taken over once,
//   with a mark in the same transaction; a start that finds the mark or a
//   Save.sav of the store never reads the old one again, and removes it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { kill_browser, launch_on, open_on, start, temp_dir } from './app.mjs';

const tabs = { save: [16, 16], stats: [182, 16] };
const strength_up = [214, 70];
const two_profiles =
  '[Save]\nprofile=1\n[Save1]\nprofilename1="Aria"\nstrength=14\nhitdice=10\n' +
  '[Save2]\nprofilename2="Brom"\nstrength=18\n';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// Every readwrite transaction the page makes, and the records each put or
// deleted, in order.
function watch_transactions() {
  const made = (window.__transactions = []);
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (...args) {
    const t = transaction.apply(this, args);
    if (args[1] === 'readwrite') made.push({ t, keys: [] });
    return t;
  };
  for (const name of ['put', 'delete']) {
    const write = IDBObjectStore.prototype[name];
    IDBObjectStore.prototype[name] = function (...args) {
      const at = made.find((m) => m.t === this.transaction);
      if (at) at.keys.push(name === 'put' ? args[1] : args[0]);
      return write.apply(this, args);
    };
  }
}

// Runs fn(folder) on a profile folder of its own; every browser it started
// on it is ended after, whatever fn did.
async function on_folder(fn) {
  const folder = temp_dir();
  folder.contexts = [];
  try {
    await fn(folder);
  } finally {
    for (const c of folder.contexts) await c.close().catch(() => {});
    folder.remove();
  }
}

async function open_in(folder, init) {
  const context = await launch_on(folder.dir);
  folder.contexts.push(context);
  if (init) await context.addInitScript(init);
  return open_on(context, env.url);
}

// Save.sav as the app holds it once started (what it shows), a byte a character.
const held = (app) => app.page.evaluate(() => {
  const b = window.rbStore.bytes(0);
  return b ? String.fromCharCode(...b) : null;
});
const live_says = (app, re) => app.page.waitForFunction(
  (src) => new RegExp(src).test(document.getElementById('live').textContent), re.source, { polling: 10 });

// Strength raised (its copy written, as a kill before a save would find
// it), then Save, up to "Profile 1 saved".
async function raise_and_save(app) {
  await app.tap(...tabs.stats);
  await app.tap(...strength_up);
  await app.until_stored('Unsaved.sav', (v) => /strength=15\n/.test(v ?? ''));
  await app.tap(...tabs.save);
  await live_says(app, /Profile 1 saved/);
  assert.match(await app.stored(), /strength=15\n/);
}

// Ends the browser `after` ms after the moment, by SIGKILL, or politely at once.
async function end_browser(app, folder, after) {
  if (after === 'close') {
    await app.context.close();
    return;
  }
  if (after > 0) await app.page.waitForTimeout(after);
  await kill_browser(folder.dir);
}

describe('the writes of one task land together', () => {
  test('a save and the copy written in the same task: an abort loses both, and both are told', async () => {
    await on_folder(async (folder) => {
      const app = await open_in(folder, watch_transactions);
      await app.start_with_save(two_profiles);
      await app.tap(...tabs.stats);
      await app.tap(...strength_up);
      const copy = await app.until_stored('Unsaved.sav', (v) => v !== null);
      const told = await app.page.evaluate(() => new Promise((done) => {
        const bytes = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0));
        const heard = [], landed = window.rbLanded, made = window.__transactions.length;
        const mine = [window.rbStore.put(0, bytes('[Save1]\nstrength=3\n')), window.rbStore.put(1, null)];
        window.rbLanded = (slot, n, code) => {
          if (mine[slot] === n) heard.push({ slot, code });
          landed(slot, n, code);
          if (heard.length === 2) { window.rbLanded = landed; done({ heard, made }); }
        };
        window.__transactions.at(-1).t.abort();
      }));
      assert.deepEqual(await app.page.evaluate((n) => window.__transactions.slice(n).map((m) => m.keys), told.made),
        [['Save.sav', 'Unsaved.sav']], 'one transaction for both');
      assert.deepEqual(told.heard.map((h) => h.slot), [0, 1], 'each landing told');
      assert.ok(told.heard.every((h) => h.code !== 0), 'both told as failed');
      assert.equal(await app.stored(), two_profiles, 'Save.sav on disk as it was');
      assert.equal(await app.stored('Unsaved.sav'), copy, 'and the copy');
      assert.equal(await held(app), two_profiles, 'the app reads what is on disk again');
      assert.deepEqual(app.errors, []);
      await app.context.close();
    });
  });
});

// The kept changes' offer of a start, or its question on a profile shown.
const offered = (app) => app.page.evaluate(() =>
  /kept|unsaved changes from/i.test(document.getElementById('status').textContent) ||
  document.querySelectorAll('#notice button.choice').length > 0);

describe('a save called done is never offered back', () => {
  for (const after of [0, 150, 400, 'close']) {
    test(after === 'close' ? 'closed at once after "saved"' : `killed ${after} ms after "saved"`, async () => {
      await on_folder(async (folder) => {
        let app = await open_in(folder);
        await app.start_with_save(two_profiles);
        await raise_and_save(app);
        const saved = await app.stored();
        await end_browser(app, folder, after);

        app = await open_in(folder);
        assert.equal(await offered(app), false,
          `nothing offered: ${await app.page.locator('#status').textContent()}`);
        assert.equal(await app.stored(), saved, 'Save.sav as saved');
        assert.equal(await app.page.title(), 'Rollbook — Profile 1');
        assert.deepEqual(app.errors, []);
        await app.context.close();
      });
    });
  }
});

// In a page of the origin that is not the app (so it writes nothing):
// local storage's Save.sav set, or null to read it; records dropped.
async function outside_the_app(dir, fn, arg) {
  const context = await launch_on(dir);
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(`${env.url}icons/icon-192.png`);
    return await page.evaluate(fn, arg);
  } finally {
    await context.close();
  }
}

describe('a save of an earlier version is taken over once', () => {
  test('the take-over and its mark are one transaction', async () => {
    await on_folder(async (folder) => {
      const app = await open_in(folder, watch_transactions);
      await app.start_with_save(two_profiles);
      const writes = await app.page.evaluate(() => window.__transactions.map((m) => m.keys));
      assert.deepEqual(writes.filter((keys) => keys.includes('Save.sav')), [['Save.sav', 'taken over']]);
      await app.context.close();
    });
  });

  for (const after of [100, 400, 1500]) {
    test(`the new save is kept, killed ${after} ms after "saved"`, async () => {
      await on_folder(async (folder) => {
        // On disk in local storage before the start that takes it over.
        await outside_the_app(folder.dir, (t) => localStorage.setItem('Save.sav', t), two_profiles);
        let app = await open_in(folder);
        await app.until_stored('Save.sav', (v) => v === two_profiles);
        await raise_and_save(app);
        const saved = await app.stored();
        await end_browser(app, folder, after);

        const left = await outside_the_app(folder.dir, () => localStorage.getItem('Save.sav'));
        app = await open_in(folder);
        assert.equal(await held(app), saved,
          `the app reads the new save (the old one ${left === null ? 'gone' : 'still in local storage'})`);
        await app.page.waitForFunction(() => localStorage.getItem('Save.sav') === null, null, { polling: 50 });
        assert.equal(await app.stored(), saved, 'and the store keeps it');
        assert.deepEqual(app.errors, []);
        await app.context.close();
      });
    });
  }

  // What a start finds beside the old save come back in local storage.
  for (const [what, drop, found] of [
    ['the mark of the take-over, its Save.sav removed since', ['Save.sav'], null],
    ['a Save.sav of the store, without the mark', ['taken over'], two_profiles],
  ]) {
    test(`under ${what}, the old save is not read and goes`, async () => {
      await on_folder(async (folder) => {
        let app = await open_in(folder);
        await app.start_with_save(two_profiles);
        await app.context.close();
        const old = '[Save]\nprofile=1\n[Save1]\nprofilename1="Old"\nstrength=3\n';
        await outside_the_app(folder.dir, async ({ old, drop }) => {
          localStorage.setItem('Save.sav', old);
          await window.__drop_records(drop);
        }, { old, drop });

        app = await open_in(folder);
        assert.equal(await held(app), found);
        await app.page.waitForFunction(() => localStorage.getItem('Save.sav') === null, null, { polling: 50 });
        assert.equal(await app.stored(), found, 'nothing taken over');
        assert.equal(await app.page.title(), 'Rollbook — Profile 1');
        assert.deepEqual(app.errors, []);
        await app.context.close();
      });
    });
  }
});
