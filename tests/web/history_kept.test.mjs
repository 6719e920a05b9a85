// The History outlives the browser: results made, the browser killed as a
// phone's system kills it (SIGKILL, no pagehide), and the next start lists
// them again, each with its time and its Share. "Clear history" asks
// first; Keep changes nothing, Clear empties it (and the kept record), and
// Undo brings every entry back, kept again.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { kill_browser, launch_on, open_on, start, temp_dir } from './app.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const dice = { d4: [66, 96], d6: [191, 96], d8: [66, 192] };

const lines = (app) =>
  app.page.locator('#history-list li').evaluateAll((ls) => ls.map((l) => l.lastChild.textContent));
const choice = (app, name) => app.page.locator('#notice button.choice', { hasText: name });
// The lines the kept record holds, newest first: the fourth field of each entry.
const kept_lines = (text) => (text ? text.split('\n').slice(1).filter((l) => l).map((l) => l.split('\t')[3]) : []);

async function open_history(app) {
  if (!(await app.page.locator('#history').isVisible())) await app.page.locator('#history-toggle').tap();
}

async function clear_asks(app) {
  await open_history(app);
  await app.page.locator('#history-clear').tap();
  await app.settled();
  await choice(app, 'Clear').waitFor();
}

describe('the History after a killed browser', () => {
  test('rolls come back after a SIGKILL; Clear asks first and Undo brings them back', async () => {
    const folder = temp_dir();
    let app = null;
    try {
      app = await open_on(await launch_on(folder.dir), env.url);
      const said = [];
      for (const [die, value] of [[dice.d4, 3], [dice.d6, 5], [dice.d8, 7]]) {
        await app.dice(value);
        await app.tap(...die);
        said.push(await app.said());
        await app.tap(...die);  // closes the overlay
      }
      assert.deepEqual(said, ['1D4: 3 (3)', '1D6: 5 (5)', '1D8: 7 (7)']);
      const newest_first = [...said].reverse();
      // Once the burst is over the page writes it; the kill comes as soon as it is on disk.
      await app.until_stored('History', (h) => kept_lines(h).join() === newest_first.join());
      await open_history(app);
      const shares = await app.page.locator('#history-list .share').evaluateAll((bs) => bs.map((b) => b.dataset.share));
      await kill_browser(folder.dir);
      app = null;

      app = await open_on(await launch_on(folder.dir), env.url);
      assert.deepEqual(await lines(app), newest_first, 'the next start lists them again');
      assert.equal(await app.page.locator('#history-list time').count(), 3, 'each with its time');
      assert.equal(await app.page.locator('#history-toggle').textContent(), `History: ${said[2]}`);
      assert.deepEqual(await app.page.locator('#history-list .share').evaluateAll((bs) => bs.map((b) => b.dataset.share)),
        shares, 'shared as before, with the time it was made');

      await clear_asks(app);
      assert.match(await app.page.locator('#notice').textContent(), /Clear the History and its 3 results\?/);
      assert.deepEqual(await lines(app), newest_first, 'nothing goes before the answer');
      await choice(app, 'Keep').tap();
      await app.settled();
      assert.deepEqual(await lines(app), newest_first, 'Keep keeps them');

      await clear_asks(app);
      await choice(app, 'Clear').tap();
      await app.settled();
      assert.deepEqual(await lines(app), []);
      assert.equal(await app.page.locator('#history-toggle').textContent(), 'History: no results yet');
      await app.until_stored('History', (h) => h !== null && kept_lines(h).length === 0);

      await app.page.locator('#undo').tap();
      await app.settled();
      assert.deepEqual(await lines(app), newest_first, 'Undo brings every entry back');
      await app.until_stored('History', (h) => kept_lines(h).join() === newest_first.join());
      assert.deepEqual(app.errors, [], 'no script errors on the page');
    } finally {
      // A failed step leaves no browser behind to hold the run.
      if (app) await app.close().catch(() => {});
      folder.remove();
    }
  });
});
