// One character on a phone (390x844, a browser of its own that is killed as
// a phone's system does) and a laptop (1280x800): the laptop hands over by
// link, the phone opens it and takes it in, each side's changes kept; then
// both change the same key and the pick holds after a save and a SIGKILL.
// A stale handover is refused until confirmed; a corrupted link changes nothing.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import axe from 'axe-core';
import jsQR from 'jsqr';
import { kill_browser, launch_on, open_app, open_on, start, temp_dir } from './app.mjs';

const saved = '[Save]\nprofile=1\n[Save1]\nprofilename1="Kestrel"\nstrength=14\nhp=22\nhpmax=40\n';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const act = (app, name, n = 0, text = '') =>
  app.page.evaluate(([name, n, text]) => window.rollbook.act(name, n, text), [name, n, text]);
const text_of = (app, id) => app.page.locator(`#${id}`).textContent();
const changes = (app) => app.page.locator('#handover-changes li').allTextContents();
// Waits at most ten seconds for the element's text to match.
const says = (app, id, re) => app.page.waitForFunction(
  ([id, src]) => new RegExp(src).test(document.getElementById(id).textContent), [id, re.source],
  { polling: 10, timeout: 10000 }).catch(async (e) => {
  throw new Error(`#${id} says "${await text_of(app, id)}", not ${re}: ${e.message}`);
});

async function hand_over(laptop) {
  await laptop.page.locator('#hand-over').click();
  await laptop.page.waitForFunction(() => document.getElementById('handover-link').value.includes('#give=rb'),
    null, { polling: 10, timeout: 10000 });
  const link = await laptop.page.locator('#handover-link').inputValue();
  await laptop.page.locator('#handover-close').click();
  return link;
}
// The QR code the page drew, decoded: the text it holds, and its version.
async function qr_of(laptop) {
  await laptop.page.locator('#handover-qr').waitFor({ state: 'visible' });
  const got = await laptop.page.evaluate(() => {
    const c = document.getElementById('handover-qr');
    return { w: c.width, h: c.height, version: Number(c.dataset.version),
             px: Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data) };
  });
  const code = jsQR(Uint8ClampedArray.from(got.px), got.w, got.h);
  return { text: code && code.data, version: got.version };
}
async function open_link(phone, link) {
  await phone.page.goto(link);
  await phone.settled();
  await phone.page.locator('#handover-panel').waitFor({ state: 'visible' });
}

test('handed over by link, taken in with both sides\' changes, a conflict picked and kept', async () => {
  const folder = temp_dir();
  const laptop = await open_app(env, { viewport: { width: 1280, height: 800 }, isMobile: false, hasTouch: false });
  let phone = await open_on(await launch_on(folder.dir), env.url);
  try {
    await laptop.start_with_save(saved);
    await phone.start_with_save(saved);
    await act(phone, 'device_name', 0, 'phone');
    // The laptop named in its sheet, as a player does.
    await laptop.page.locator('#hand-over').click();
    await laptop.page.getByLabel("This device's name, as the other one shows it").fill('laptop');
    await laptop.page.locator('#handover-device').press('Enter');
    await laptop.page.locator('#handover-close').click();
    await laptop.settled();
    // Shared once: never seen on the phone, into Kestrel's own profile. The
    // QR code beside the link holds the link.
    await laptop.page.locator('#hand-over').click();
    await laptop.page.waitForFunction(() => document.getElementById('handover-link').value.includes('#give=rb'),
      null, { polling: 10, timeout: 10000 });
    const first = await laptop.page.locator('#handover-link').inputValue();
    const qr = await qr_of(laptop);
    assert.equal(qr.text, first, 'the QR code decodes to the link');
    assert.ok(qr.version >= 1 && qr.version <= 25, `QR version ${qr.version}`);
    await laptop.page.locator('#handover-close').click();
    await open_link(phone, first);
    assert.equal(await phone.page.evaluate(() => location.hash), '', 'the fragment leaves the address bar');
    await phone.page.locator('#handover-target').selectOption('1');
    await phone.page.locator('#handover-apply').click();
    await phone.page.locator('#handover-panel').waitFor({ state: 'hidden' });

    // Each edits different keys.
    await act(laptop, 'hp_heal', 0, '9');
    await act(laptop, 'exhaustion', 2);
    await act(phone, 'hp_temp', 0, '5');
    await laptop.settled();
    await phone.settled();
    await open_link(phone, await hand_over(laptop));
    await says(phone, 'handover-heading', /^From the laptop, .*: Kestrel, 2 changes$/);
    assert.deepEqual(await changes(phone), ['Exhaustion 0 \u2192 2', 'Hit points 22 \u2192 31']);
    await phone.page.locator('#handover-apply').click();
    await phone.settled();
    await says(phone, 'table-hp', /^HP 31 \/ 40 \+5/);

    // Both change the same key: shown with both values, picked, kept.
    await act(laptop, 'exhaustion', 4);
    await act(phone, 'exhaustion', 1);
    await laptop.settled();
    await phone.settled();
    const link = await hand_over(laptop);
    await open_link(phone, link);
    await says(phone, 'handover-heading', /0 changes, 1 to pick$/);
    const conflict = phone.page.locator('#handover-conflicts fieldset');
    assert.equal(await conflict.locator('legend').textContent(), 'Exhaustion');
    assert.deepEqual(await conflict.locator('label').allTextContents(), [' Here: 1', ' There: 4']);
    // Named, reached by keyboard, and nothing axe-core finds with it open.
    await phone.page.addScriptTag({ content: axe.source });
    const found = await phone.page.evaluate(async () => {
      const r = await window.axe.run(document);
      return { checked: r.passes.length,
               violations: r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`) };
    });
    assert.ok(found.checked > 10, 'axe-core ran its rules');
    assert.deepEqual(found.violations, []);
    await phone.page.locator('#handover-all-here').focus();
    await phone.page.keyboard.press('Shift+Tab');
    assert.equal(await phone.page.evaluate(() => document.activeElement.value), 'here',
                 'the pick (the side picked now) is one Tab away from the buttons');
    await phone.page.keyboard.press('ArrowDown');  // the other side: the laptop's
    await phone.page.waitForFunction(() => document.querySelector('#handover-conflicts input[value=there]').checked);
    await phone.page.locator('#handover-apply').click();
    await phone.settled();
    await act(phone, 'save_current');
    await phone.page.waitForFunction(() => !document.title.includes('unsaved'), null, { timeout: 10000 });
    await kill_browser(folder.dir);
    phone = await open_on(await launch_on(folder.dir), env.url);
    assert.ok((await phone.stored()).split('\n').includes('exhaustion=4'), 'the pick outlived the kill');

    // The same link again is no older than what was taken: a stale one is.
    const older = link;
    await act(laptop, 'exhaustion', 5);
    await laptop.settled();
    await open_link(phone, await hand_over(laptop));
    await phone.page.locator('#handover-apply').click();
    await phone.settled();
    await open_link(phone, older);
    await says(phone, 'handover-heading', /older than one already taken/);
    await phone.page.locator('#handover-apply').click();
    await says(phone, 'handover-said', /Take again to take it in anyway/);
    assert.ok((await phone.page.evaluate(() => document.title)).includes('Profile 1'));

    // A corrupted link changes nothing and says so.
    const before_bad = await phone.stored();
    const bad = older.slice(0, older.length - 30) + '!!' + older.slice(older.length - 28);
    await phone.page.locator('#handover-close').click();
    await open_link(phone, bad);
    await says(phone, 'handover-said', /Nothing was changed\.$/);
    assert.equal(await phone.stored(), before_bad);
    assert.equal(await text_of(phone, 'handover-heading'), '');
    assert.deepEqual(laptop.errors, []);
    assert.deepEqual(phone.errors, []);
  } finally {
    await laptop.close();
    await phone.context.close().catch(() => {});
    folder.remove();
  }
});
