// What a fresh start runs, as wasm-split's profile: a site whose wasm went
// through `wasm-split --instrument` is started in headless chromium on a
// fresh profile, to the end of its first frame's task (the page's own parts
// come after the rest of the app, src/front/web/page/rest_loader.js). The build
// keeps what the profile names for the first part of the wasm
// (cmake/web_split.cmake), so the split follows the code as it grows, not a
// list of names. (A start on stored records waits for the rest:
// src/front/web/page/rest_loader.js.)
//
//   node tools/start_profile.mjs SITE OUT.prof
import { writeFileSync } from 'node:fs';
import { start } from '../tests/web/app.mjs';

const [site, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node tools/start_profile.mjs SITE OUT.prof');
  process.exit(2);
}

// In the page: the profile of the first part's calls once the first frame's
// task is done, when the page is told the first picture is up (where the
// loader would fetch the rest), as window.__profile. (Its memory grows under
// the runtime's views: the page is no use after it.)
function profile_at_first_frame() {
  const make = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    return make.apply(WebAssembly, args).then((r) => {
      window.__instance = r.instance;
      return r;
    });
  };
  window.rbFirstFrameShown = () => {
    const ex = window.__instance.exports;
    const memory = Object.values(ex).find((v) => v instanceof WebAssembly.Memory);
    const at = memory.grow(4) * 65536;
    const n = ex.__write_profile(at, 4 * 65536);
    window.__profile = Array.from(new Uint8Array(memory.buffer, at, n));
    return new Promise(() => {});
  };
}

const env = await start(site);
try {
  const context = await env.browser.newContext({ viewport: { width: 390, height: 844 } });
  await context.addInitScript(profile_at_first_frame);
  const page = await context.newPage();
  await page.goto(env.url);
  await page.waitForFunction(() => window.__profile, null, { polling: 20, timeout: 60000 });
  writeFileSync(out, Buffer.from(await page.evaluate(() => window.__profile)));
} finally {
  await env.close();
}
