// The picture of the table rules in the README: the rolls screen after a
// check rolled with advantage, a typed roll beside the roll field, and
// advantage chosen again for the next roll, in a phone-sized chromium.
//
//   node tools/table_rules_shot.mjs docs/table-rules.png
import { open_app, start } from '../tests/web/app.mjs';

const out = process.argv[2] || 'docs/table-rules.png';
const env = await start();
try {
  const app = await open_app(env, { viewport: { width: 390, height: 940 } });
  const choose = (name) => app.page.locator('#rules label', { hasText: new RegExp(`^${name}$`) }).tap();
  await app.tap(134, 16);  // the Rolls tab
  await choose('Advantage');
  await app.tap(140, 327);  // Stealth
  await app.page.fill('#roll', '2d6+1d4+3');
  await app.page.press('#roll', 'Enter');
  await app.settled();
  await choose('Advantage');
  await app.page.waitForTimeout(500);  // the press flash gone
  await app.settled();
  await app.page.screenshot({ path: out });
  console.log(`${out}: ${await app.said()}`);
  await app.close();
} finally {
  await env.close();
}
