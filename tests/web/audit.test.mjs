// The web app on a fresh page, with nothing stored: the first start's values
// as the browser build has them, and which files its import takes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { open_app, start, with_open_app } from './app.mjs';

const tabs = { rolls: [134, 16], stats: [182, 16], save: [16, 16] };
const hit_die_row = [190, 385];  // 134,376-251,393

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const with_app = (fn) => with_open_app(env, fn);

async function stored_text(app) {
  const s = await app.stored();
  return s === null ? null : Buffer.from([...s].map((c) => c.charCodeAt(0))).toString('utf8');
}

// One key's value in a section of the stored text.
function value_in(text, section, key) {
  const start = text.indexOf(`[${section}]\n`);
  assert.ok(start >= 0, `section ${section}`);
  const end = text.indexOf('\n[', start + 1);
  // Up to the next header, the line end before it included: a save writes
  // back the file's own lines, with no blank line between sections unless
  // the file had one.
  const body = text.slice(start, end < 0 ? undefined : end + 1);
  const m = body.match(new RegExp(`\\n${key}=(.*)\\n`));
  assert.ok(m, `${section} ${key}`);
  return m[1];
}

describe('a fresh page', () => {
  test('the first start has the start values: a hit die of one face, not the read default six', () => with_app(async (app) => {
    assert.equal(await app.stored(), null, 'nothing stored');
    // Every roll of a one-faced hit die is 1, with a constitution of 10.
    await app.tap(...tabs.rolls);
    for (let i = 0; i < 3; ++i) {
      await app.tap(...hit_die_row);
      assert.equal(await app.said(), 'Hit die: 1 (1 +0)');
    }
    // The save writes what memory holds: the start values, key by key.
    await app.tap(...tabs.save);
    const text = await stored_text(app);
    assert.equal(value_in(text, 'Save', 'profile'), '1');
    const want = {
      profilename1: '"Profile 1"', strength: '10', dexterity: '10', constitution: '10',
      intelligence: '10', wisdom: '10', charisma: '10', proficiency: '2', hitdice: '1',
      saves: '0', failures: '0', diceamount: '1', dcustomn: '1', prof1: '0', prof24: '0',
      make1name: '"Make 1"', make10totalname: '"TOTAL"', make1value1: '0', make1value1amount: '1',
      make1usevalue1: '0', rq1: '1', rqm10: '1', rn10: '"Resource 10"',
    };
    for (const [key, value] of Object.entries(want))
      assert.equal(value_in(text, 'Save1', key), value, key);
  }));

  test('a reload of a page that saved nothing starts fresh again', () => with_app(async (app) => {
    await app.reload();
    assert.equal(await app.stored(), null);
    await app.tap(...tabs.rolls);
    await app.tap(...hit_die_row);
    assert.equal(await app.said(), 'Hit die: 1 (1 +0)');
  }));
});

// Picks a file, says yes to any question, and waits for the page's word on it.
async function import_file(app, buffer, name) {
  const yes = (d) => d.accept();
  app.page.on('dialog', yes);
  await app.page.evaluate(() => { document.getElementById('status').textContent = ''; });
  await app.show_tools();
  const [chooser] = await Promise.all([app.page.waitForEvent('filechooser'), app.page.click('#import')]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer });
  await app.page.waitForFunction(() => document.getElementById('status').textContent !== '');
  await app.settled();
  app.page.off('dialog', yes);
  await app.hide_tools();
  return app.page.locator('#status').textContent();
}

async function stored_buffer(app) {
  const s = await app.stored();
  return s === null ? null : Buffer.from([...s].map((c) => c.charCodeAt(0)));
}

// The import check's cases, as the native tests have them.
const accepted = [
  ['one profile', '[Save3]\nstrength="11"\n'],
  ['CRLF and a byte-order mark', '\uFEFF[Save1]\r\nrq1=1\r\n'],
  ['a save after other sections', '[Other]\nx=1\n[Save4]\nmake10usevalue8=1\n'],
  ['its own name key', '[Save2]\nprofilename2="A"\n'],
];
const refused = [
  ['the profile number alone', Buffer.from('[Save]\nprofile="2"\n')],
  ['an empty profile section', Buffer.from('[Other]\nx=1\n[Save4]\n')],
  ["another program's INI with a Save1", Buffer.from('[Save1]\nwindow=3\nvolume=7\n')],
  ["another profile's name key", Buffer.from('[Save2]\nprofilename1="A"\n')],
  ['an empty file', Buffer.alloc(0)],
  ['other sections only', Buffer.from('hello=world\n[Other]\nx=1\n')],
  ['a fifth profile', Buffer.from('[Save5]\nstrength=1\n')],
  ['a header missing its ]', Buffer.from('[Save\nprofile=1\n')],
  ['the name inside a value', Buffer.from('name="[Save]"\n')],
  ['binary bytes', Buffer.from('\x89PNG\r\n\x1a\n\0\0[Sav', 'latin1')],
  ['a picture', readFileSync(new URL('../../assets/icons/icon-192.png', import.meta.url))],
];

describe('the import check in the browser', () => {
  test('files with a profile of the save are taken, byte for byte', () => with_app(async (app) => {
    for (const [i, [what, text]] of accepted.entries()) {
      const bytes = Buffer.from(text, 'utf8');
      const said = await import_file(app, bytes, `case${i}.sav`);
      assert.match(said, /^Imported /, what);
      assert.deepEqual(await stored_buffer(app), bytes, what);
    }
    // The profile number comes along: profile 2 is current, and a save of it
    // writes the defaults of a profile never saved beside the name.
    await import_file(app, Buffer.from('[Save]\nprofile=2\n[Save2]\nprofilename2="A"\n'), 'two.sav');
    await app.tap(...tabs.save);
    const text = await stored_text(app);
    assert.equal(value_in(text, 'Save', 'profile'), '2');
    assert.equal(value_in(text, 'Save2', 'profilename2'), '"A"');
    assert.equal(value_in(text, 'Save2', 'hitdice'), '6', 'a profile read from a file: the read default');
  }));

  test('anything else is refused and changes nothing, on a fresh page too', () => with_app(async (app) => {
    for (const [i, [what, bytes]] of refused.entries()) {
      const said = await import_file(app, bytes, `junk${i}.bin`);
      assert.match(said, /holds no Rollbook profile; nothing changed/, what);
      assert.equal(await app.stored(), null, `${what}: nothing stored`);
    }
    await app.tap(...tabs.rolls);
    await app.tap(...hit_die_row);
    assert.equal(await app.said(), 'Hit die: 1 (1 +0)', 'still the first start');
  }));
});
