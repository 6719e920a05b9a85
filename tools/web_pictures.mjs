// The web app's pictures in docs/, from the release web build in headless
// chromium: a phone upright (360 x 640) after a roll, the same at 390 x 844,
// and a phone on its side (844 x 390) with the History open and the
// keyboard's focus ring on a control.
//
//   node tools/web_pictures.mjs [docs]
import { join } from 'node:path';
import { open_app, start } from '../tests/web/app.mjs';

const dir = process.argv[2] || 'docs';
const env = await start();
try {
  for (const [name, width, height] of [['web-360x640.png', 360, 640], ['web.png', 390, 844]]) {
    const app = await open_app(env, { viewport: { width, height } });
    await app.tap(220, 400);
    await app.tap(220, 400);  // three dice a roll
    await app.tap(190, 90);   // D6
    await app.page.screenshot({ path: join(dir, name) });
    console.log(join(dir, name));
    await app.close();
  }

  const app = await open_app(env, { viewport: { width: 844, height: 390 } });
  await app.tap(134, 16);  // the rolls screen
  for (const row of [[100, 108], [100, 57], [80, 360], [190, 363]]) await app.tap(...row);
  await app.page.locator('#history-toggle').tap();
  await app.page.locator('#layer').getByRole('button', { name: 'Athletics, roll', exact: true }).focus();
  await app.page.screenshot({ path: join(dir, 'web-landscape.png') });
  console.log(join(dir, 'web-landscape.png'));
  await app.close();
} finally {
  await env.close();
}
