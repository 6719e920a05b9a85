// A stored Save.sav the browser will not let the app read: the page says so,
// and neither a save nor an import replaces it until Save is pressed twice.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { open_app, start } from './app.mjs';

const save_tab = [16, 16];

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// Before the app starts: reading Save.sav throws (as a storage the browser
// refuses does), and writes of it are counted.
function refuse_reading() {
  const get = IDBObjectStore.prototype.get, put = IDBObjectStore.prototype.put;
  window.__writes = 0;
  IDBObjectStore.prototype.get = function (key) {
    if (key === 'Save.sav' && !window.__readable) throw new DOMException('denied', 'SecurityError');
    return get.call(this, key);
  };
  IDBObjectStore.prototype.put = function (value, key) {
    if (key === 'Save.sav') window.__writes++;
    return put.call(this, value, key);
  };
}

test('an unreadable save is said in the page and kept until Save is pressed twice', async () => {
  // A save of four profiles is stored first, then the page starts again unable to read it.
  const app = await open_app(env);
  try {
    await app.start_with_save('[Save]\nprofile=3\n[Save3]\nstrength=14\n[Save4]\nwisdom=4\n');
    await app.context.addInitScript(refuse_reading);
    await app.reload();
    const notice = app.page.locator('#status');
    assert.match(await notice.textContent(),
      /^Save\.sav could not be read \(the browser's storage could not be read\)\. Rollbook started with the default values .* press Save twice\.$/);

    // An import, even one the player confirms, is refused and says why.
    app.page.on('dialog', (d) => d.accept());
    await app.show_tools();
    const [chooser] = await Promise.all([app.page.waitForEvent('filechooser'), app.page.click('#import')]);
    await chooser.setFiles({ name: 'Save.sav', mimeType: 'application/octet-stream',
                             buffer: Buffer.from('[Save]\nprofile=1\n[Save1]\nstrength=9\n') });
    await app.page.waitForFunction(() => /^Not imported/.test(document.getElementById('status').textContent));
    assert.match(await notice.textContent(), /^Not imported: Save\.sav could not be read, so it is kept as it is$/);
    // The open menu dims the canvas and a press there only closes it: closed first.
    await app.hide_tools();
    assert.equal(await app.page.locator('#shade').isVisible(), false, 'the canvas free again');
    await app.tap(...save_tab);
    assert.match(await notice.textContent(), /Press Save again to replace it with this profile\.$/);
    assert.equal(await app.page.evaluate(() => window.__writes), 0, 'nothing written yet');
    await app.page.evaluate(() => { window.__readable = true; });
    assert.match(await app.stored(), /\[Save4\]/, 'the file is as it was');
    await app.page.evaluate(() => { window.__readable = false; });

    await app.tap(...save_tab);
    assert.equal(await app.page.evaluate(() => window.__writes), 1, 'the second press writes');
    await app.page.waitForFunction(() => document.getElementById('status').textContent === '');
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});
