// The web app in a headless phone-sized chromium, worked by real touches and
// mouse presses and checked by the pixels of its canvas and the page.
import assert from 'node:assert/strict';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { open_app, site, start, temp_dir, with_open_app } from './app.mjs';

// Canvas pixels of the controls pressed here.
const d20 = [191, 287];  // 144,256-239,319
const d6 = [190, 90];
const more_dice = [220, 400];
const tabs = { rolls: [134, 16], stats: [182, 16], dice: [231, 16], save: [16, 16] };
// The lit tab's green underline, rows 27-28.
const underline = { rolls: [134, 27], stats: [182, 27], dice: [231, 27] };
const green = [0, 255, 0];

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const with_app = (fn, options) => with_open_app(env, fn, options);

describe('start and presses', () => {
  test('the dice screen appears, its tab lit', () => with_app(async (app) => {
    assert.deepEqual(await app.pixel(...underline.dice), green);
    assert.notDeepEqual(await app.pixel(...underline.rolls), green);
    const label = await app.page.locator('#canvas').getAttribute('aria-label');
    assert.match(label, /Rollbook/);
  }));

  test('a tap on the D20 opens the overlay and the next tap closes it', () => with_app(async (app) => {
    const dice_screen = await app.picture();
    await app.tap(...d20);
    const overlay = await app.picture();
    assert.notEqual(overlay, dice_screen, 'the overlay shows');
    await app.tap(...d20);
    assert.equal(await app.picture(), dice_screen, 'back to the dice screen');
  }));

  test('the tabs change screens', () => with_app(async (app) => {
    for (const name of ['rolls', 'stats', 'dice']) {
      await app.tap(...tabs[name]);
      assert.deepEqual(await app.pixel(...underline[name]), green, `${name} lit`);
      for (const other of Object.keys(underline))
        if (other !== name) assert.notDeepEqual(await app.pixel(...underline[other]), green, `${other} not lit`);
    }
  }));

  test('mouse buttons: left presses a left-button control, right does not', () => with_app(async (app) => {
    const dice_screen = await app.picture();
    await app.click(...d20, 'right');
    assert.equal(await app.picture(), dice_screen);
    await app.click(...d20, 'left');
    assert.notEqual(await app.picture(), dice_screen);
  }));

  test('a touch is one press, never two', () => with_app(async (app) => {
    await app.tap(...more_dice);  // 1 die -> 2
    await app.dice(3, 5, 6);
    await app.tap(...d6);
    assert.equal(await app.said(), '2D6: 8 (5, 3)');
  }));

  test('two presses in one frame both count, one frame each', () => with_app(async (app) => {
    const p = await app.point(...more_dice);
    await app.page.evaluate(({ x, y }) => {
      const c = document.getElementById('canvas');
      for (let i = 0; i < 2; ++i)
        c.dispatchEvent(new MouseEvent('mousedown', { clientX: x, clientY: y, button: 0, bubbles: true }));
    }, p);
    await app.settled();
    await app.dice(2, 6, 4, 1);
    await app.tap(...d6);
    assert.equal(await app.said(), '3D6: 12 (6, 4, 2)');
  }));

  test('presses off the controls or the canvas change nothing and break nothing', () => with_app(async (app) => {
    const dice_screen = await app.picture();
    await app.tap(5, 470);
    await app.page.touchscreen.tap(5, 835);  // the page below the canvas
    await app.settled();
    assert.equal(await app.picture(), dice_screen);
    const scroll = await app.page.evaluate(() => [window.scrollX, window.scrollY]);
    assert.deepEqual(scroll, [0, 0], 'the page did not scroll');
  }));
});

describe('the banner', () => {
  test('our own banner, 320 x 50, centred on the bottom edge of the page', () => with_app(async (app) => {
    const box = await app.page.locator('#banner').boundingBox();
    assert.deepEqual(box, { x: (390 - 320) / 2, y: 844 - 50, width: 320, height: 50 });
    const inked = await app.page.evaluate(() => {
      const d = document.getElementById('banner').getContext('2d').getImageData(0, 0, 160, 25).data;
      return new Set(Array.from({ length: d.length / 4 }, (_, i) => d[4 * i] | (d[4 * i + 1] << 8))).size;
    });
    assert.ok(inked > 2, 'the banner has its art');
  }));
});

describe('heard, not only seen', () => {
  test('a roll is said in the live region; a 20 or a 1 is called, and nothing else is', () =>
    with_app(async (app) => {
      assert.equal(await app.page.locator('#live').getAttribute('aria-live'), 'polite');
      for (const [die, said] of [[20, '1D20: 20 (20), natural 20'], [1, '1D20: 1 (1), natural 1'],
                                 [19, '1D20: 19 (19)'], [2, '1D20: 2 (2)']]) {
        await app.dice(die);
        await app.tap(...d20);
        assert.equal(await app.said(), said);
        await app.tap(...d20);  // closes the overlay
      }
    }));
});

describe('idle costs nothing', () => {
  test('a still picture runs no animation frames, and a tap wakes the loop', () => with_app(async (app) => {
    const before = await app.page.evaluate(() => window.__frames.run);
    await app.page.waitForTimeout(500);
    assert.equal(await app.page.evaluate(() => window.__frames.run), before, 'no frames while idle');
    await app.tap(...d20);
    const woke = await app.page.evaluate(() => window.__frames.run);
    assert.ok(woke > before, 'the tap ran frames');
    // The overlay stands still too: the loop stops again.
    await app.page.waitForTimeout(300);
    assert.equal(await app.page.evaluate(() => window.__frames.run), woke);
  }));
});

describe('offline', () => {
  test('a second start with the network cut comes from the cache', () => with_app(async (app) => {
    await app.page.evaluate(() => navigator.serviceWorker.ready);
    await app.context.setOffline(true);
    await app.reload();
    assert.deepEqual(await app.pixel(...underline.dice), green);
    await app.dice(7);
    await app.tap(...d20);
    assert.equal(await app.said(), '1D20: 7 (7)');
  }));

  test('a new version takes over at the next start, and the old cache goes', async () => {
    // A copy of the site that the test rebuilds by hand: a new page and a new
    // service worker, as the next build would bring.
    const tmp = temp_dir();
    cpSync(site, tmp.dir, { recursive: true });
    const own = await start(tmp.dir);
    try {
      const app = await open_app(own);
      try {
        await app.page.evaluate(() => navigator.serviceWorker.ready);
        const old_caches = await app.page.evaluate(() => caches.keys());
        assert.equal(old_caches.length, 1);
        const page = readFileSync(join(tmp.dir, 'index.html'), 'utf8');
        writeFileSync(join(tmp.dir, 'index.html'), page.replace('<title>', '<meta name="build" content="next">\n<title>'));
        const sw = readFileSync(join(tmp.dir, 'sw.js'), 'utf8');
        writeFileSync(join(tmp.dir, 'sw.js'), sw.replace(/rollbook-[0-9a-f]+/, 'rollbook-next'));

        await app.reload();  // the new worker installs; this start is still the old version's
        assert.equal(await app.page.locator('meta[name=build]').count(), 0);
        for (let i = 0; ; ++i) {
          const names = await app.page.evaluate(() => caches.keys());
          if (names.length === 1 && names[0] === 'rollbook-next') break;
          assert.ok(i < 200, `the new worker took over: ${names}`);
          await app.page.waitForTimeout(50);
        }
        await app.reload();
        assert.equal(await app.page.locator('meta[name=build]').getAttribute('content'), 'next');
        assert.deepEqual(await app.pixel(...underline.dice), green);
      } finally {
        await app.close();
      }
    } finally {
      await own.close();
      tmp.remove();
    }
  });

  test('the page asks the browser to keep its storage for good', () => with_app(async (app) => {
    await app.context.addInitScript(() => {
      const s = navigator.storage;
      s.persist = () => { window.__persist_asked = true; return Promise.resolve(true); };
    });
    await app.reload();
    await app.page.waitForFunction(() => window.__persist_asked === true, null, { timeout: 5000 });
  }));

  test('the manifest names the app, portrait and standalone, with our icons', () => with_app(async (app) => {
    const m = await app.page.evaluate(async () =>
      (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(m.name, 'Rollbook');
    assert.equal(m.orientation, 'portrait');
    assert.equal(m.display, 'standalone');
    for (const icon of m.icons) {
      const ok = await app.page.evaluate(async (src) => (await fetch(src)).ok, icon.src);
      assert.ok(ok, icon.src);
    }
  }));
});

// A save with every byte value, in what the reader takes as a save.
const odd_save = Buffer.concat([
  Buffer.from('[Save]\nprofile=2\n[Save2]\nprofilename2="Ünïcode \\"q\\""\n'),
  Buffer.from(Array.from({ length: 256 }, (_, i) => i)),
  Buffer.from('\n'),
]);

async function store_bytes(app, buf) {
  await app.start_with_save(String.fromCharCode(...buf));
}

async function stored_bytes(app) {
  const s = await app.stored();
  return s === null ? null : Buffer.from([...s].map((c) => c.charCodeAt(0)));
}

async function export_save(app) {
  await app.show_tools();
  const [download] = await Promise.all([app.page.waitForEvent('download'), app.page.click('#export')]);
  const bytes = readFileSync(await download.path());
  await app.hide_tools();
  return bytes;
}

// Picks the file; the question before a replace is answered yes.
async function import_file(app, buffer, name = 'Save.sav') {
  await app.show_tools();
  const answer = (d) => d.accept();
  app.page.once('dialog', answer);
  const [chooser] = await Promise.all([app.page.waitForEvent('filechooser'), app.page.click('#import')]);
  const before = await app.page.evaluate(() => document.getElementById('status').textContent);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer });
  await app.page.waitForFunction((b) => document.getElementById('status').textContent !== b, before);
  app.page.off('dialog', answer);
  await app.settled();
  await app.hide_tools();
}

describe('export and import', () => {
  test('export gives back the stored bytes, and importing them restores them', () => with_app(async (app) => {
    await store_bytes(app, odd_save);
    const exported = await export_save(app);
    assert.deepEqual(exported, odd_save);

    await store_bytes(app, Buffer.from('[Save]\nprofile=1\n'));
    await import_file(app, exported);
    assert.deepEqual(await stored_bytes(app), odd_save);
  }));

  test('a save made in the app comes back from its exported file', () => with_app(async (app) => {
    await app.tap(...tabs.stats);
    await app.tap(214, 70);  // strength 11
    await app.tap(...tabs.save);
    const eleven = await app.picture();
    const exported = await export_save(app);
    assert.deepEqual(exported, await stored_bytes(app));

    await app.tap(214, 70);  // strength 12, saved over it
    await app.tap(...tabs.save);
    assert.notDeepEqual(await stored_bytes(app), exported);
    await import_file(app, exported);
    assert.deepEqual(await stored_bytes(app), exported);
    await app.tap(...tabs.stats);
    assert.equal(await app.picture(), eleven, 'the imported save is the one loaded');
  }));

  test('with nothing saved, export says so', () => with_app(async (app) => {
    await app.show_tools();
    await app.page.click('#export');
    assert.match(await app.page.locator('#status').textContent(), /Nothing saved/);
  }));

  for (const [what, bytes] of [
    ['an empty file', Buffer.alloc(0)],
    ['a picture', readFileSync(new URL('../../assets/icons/icon-192.png', import.meta.url))],
    ['lines of no save', Buffer.from('hello=world\n[Other]\nx=1\n')],
  ]) {
    test(`importing ${what} changes nothing and says so`, () => with_app(async (app) => {
      await store_bytes(app, odd_save);
      const picture = await app.picture();
      await import_file(app, bytes, 'junk.bin');
      assert.match(await app.page.locator('#status').textContent(), /holds no Rollbook profile; nothing changed/);
      assert.deepEqual(await stored_bytes(app), odd_save);
      assert.equal(await app.picture(), picture);
    }));
  }
});

// Save.sav as text: the store holds it one byte a character.
async function stored_text(app) {
  const b = await stored_bytes(app);
  return b === null ? null : b.toString('utf8');
}

describe('the save tab and the prompt', () => {
  test('raising strength then the save tab stores strength 11; a reload brings it back', () => with_app(async (app) => {
    await app.tap(...tabs.stats);
    const before = await app.picture();
    await app.tap(214, 70);  // strength's raise button, 190-239,56-87
    assert.equal(await app.stored(), null, 'nothing is saved without the save tab');
    await app.tap(...tabs.save);
    assert.match(await stored_text(app), /\[Save1\]\n(.*\n)*strength=11\n/);
    const raised = await app.picture();
    assert.notEqual(raised, before);

    // The next start loads it: the stats screen shows what it showed, and a
    // save with no change writes the same bytes.
    const saved = await stored_bytes(app);
    await app.reload();
    await app.tap(...tabs.stats);
    assert.equal(await app.picture(), raised);
    await app.tap(...tabs.save);
    assert.deepEqual(await stored_bytes(app), saved);
  }));

  test('a rename through the page prompt is saved, and a cancel keeps the name', () => with_app(async (app) => {
    const answers = ['Brûnhilde of the "Hills"\n[Save2]', null];
    app.page.on('dialog', (d) => {
      const a = answers.shift();
      return a === null ? d.dismiss() : d.accept(a);
    });
    await app.tap(...tabs.stats);
    await app.tap(150, 37);  // the name field, 64,33-255,41
    await app.tap(...tabs.save);
    const text = await stored_text(app);
    assert.match(text, /\nprofilename1="Brûnhilde of the \\"Hills\\"\\n\[Save2\]"\n/);
    assert.doesNotMatch(text, /^\[Save2\]$/m, 'a name makes no section');

    const named = await app.picture();
    await app.tap(150, 37);  // cancelled: the name stays
    assert.equal(await app.picture(), named);
    await app.reload();
    await app.tap(...tabs.stats);
    assert.equal(await app.picture(), named, 'the name comes back at the next start');
  }));
});
