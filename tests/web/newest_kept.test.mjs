// The newest edits outlive a second kill while an older offer waits, tried
// as a phone's system ends a browser: SIGKILL of its process, then the
// browser started again on the same profile folder. Strength 10 saved, 13
// unsaved, killed; the next start's offer is left unanswered, 12 set,
// killed again; the third start names both times, and Restore gives 12.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { kill_browser, launch_on, open_on, start, temp_dir } from './app.mjs';

const tabs = { save: [16, 16], stats: [182, 16] };
const strength_up = [214, 70];
const saved_10 = '[Save]\nprofile=1\n[Save1]\nprofilename1="Aria"\nstrength=10\n';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

const open_in = async (dir) => open_on(await launch_on(dir), env.url);
// Waits at most ten seconds for the element's text to match.
const says = (app, id, re) => app.page.waitForFunction(
  ([id, src]) => new RegExp(src).test(document.getElementById(id).textContent), [id, re.source],
  { polling: 10, timeout: 10000 });
const status_says = (app, re) => says(app, 'status', re);
const live_says = (app, re) => says(app, 'live', re);
const choice = (app, name) => app.page.locator('#notice button.choice', { hasText: name });
const holds = (line) => (copy) => copy !== null && copy.split('\n').includes(line);

async function raise_strength(app, times) {
  await app.tap(...tabs.stats);
  for (let i = 0; i < times; ++i) await app.tap(...strength_up);
}

const time = '[A-Z][a-z]{2} \\d{1,2}, \\d\\d:\\d\\d';

test('killed twice while an offer waits, Restore gives the newest values', async () => {
  const folder = temp_dir();
  try {
    let app = await open_in(folder.dir);
    await app.start_with_save(saved_10);
    await raise_strength(app, 3);  // 13
    await app.until_stored('Unsaved.sav', holds('strength=13'));
    await kill_browser(folder.dir);

    app = await open_in(folder.dir);
    await status_says(app, /were kept: Profile 1 \(Aria\)$/);
    await raise_strength(app, 2);  // 12 over the saved 10, the offer left
    const copy = await app.until_stored('Unsaved.sav', holds('strength=12'));
    assert.ok(holds('strength=13')(copy), 'the older values stay beside the newest');
    await kill_browser(folder.dir);

    app = await open_in(folder.dir);
    await status_says(app, new RegExp(
      `were kept: Profile 1 \\(Aria\\); Profile 1 has changes from ${time} and older ones from ${time}$`));
    await choice(app, 'Restore').click();
    await app.settled();
    assert.equal(await app.page.title(), 'Rollbook — Profile 1, unsaved');
    assert.equal(await app.stored(), saved_10, 'Restore writes nothing to Save.sav');
    await app.tap(...tabs.save);
    await live_says(app, /Profile 1 saved/);
    assert.ok(holds('strength=12')(await app.stored()), 'the newest values: 12');
    assert.deepEqual(app.errors, []);
    await app.context.close();
  } finally {
    folder.remove();
  }
});
