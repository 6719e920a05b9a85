// What a start runs, as wasm-split's profile: a site whose wasm went through
// `wasm-split --instrument` is started in headless chromium, fresh and
// again on a Save.sav of its own, and the two profiles are merged. The build
// keeps what they name for the first part of the wasm (cmake/web_split.cmake),
// so the split follows the code as it grows, not a list of names.
//
//   node tools/start_profile.mjs SITE WASM_SPLIT OUT.prof
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { open_app, start } from '../tests/web/app.mjs';

const [site, wasm_split, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node tools/start_profile.mjs SITE WASM_SPLIT OUT.prof');
  process.exit(2);
}

// Keeps the instance the page makes, to ask it for its profile.
function keep_instance() {
  const make = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    return make.apply(WebAssembly, args).then((r) => {
      window.__instance = r.instance;
      return r;
    });
  };
}

// The profile of the page's instance so far; the instance's runtime is no
// use after it.
async function profile(app) {
  if (app.errors.length) throw new Error(`the page threw: ${app.errors.join('; ')}`);
  const bytes = await app.page.evaluate(() => {
    const ex = window.__instance.exports;
    const memory = Object.values(ex).find((v) => v instanceof WebAssembly.Memory);
    const at = memory.grow(4) * 65536;
    const n = ex.__write_profile(at, 4 * 65536);
    return Array.from(new Uint8Array(memory.buffer, at, n));
  });
  return Buffer.from(bytes);
}

const work = mkdtempSync(join(tmpdir(), 'rollbook-profile-'));
const env = await start(site);
try {
  const app = await open_app(env, { init: keep_instance });
  writeFileSync(join(work, 'fresh.prof'), await profile(app));
  // A start on a file it saved: the start every later visit makes. (The
  // profile's memory grew under the runtime's views: a new instance first.)
  app.page.on('dialog', (d) => d.accept());
  await app.reload();
  app.errors.length = 0;
  await app.page.evaluate(() => window.rollbook.act('save_current'));
  await app.until_stored('Save.sav', (s) => s !== null);
  await app.reload();
  writeFileSync(join(work, 'saved.prof'), await profile(app));
  await app.close();
  execFileSync(wasm_split, ['--merge-profiles', join(work, 'fresh.prof'), join(work, 'saved.prof'), '-o', out]);
} finally {
  await env.close();
  rmSync(work, { recursive: true, force: true });
}
