// The browser tests run on Debian 12's own Node.js 18 as well as on newer
// ones: the driver the lockfile installs must say it runs there.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

const lock = JSON.parse(readFileSync(new URL('../../package-lock.json', import.meta.url), 'utf8'));

test('the locked playwright-core runs on Node.js 18', () => {
  const driver = lock.packages['node_modules/playwright-core'];
  assert.ok(driver, 'playwright-core is locked');
  const need = driver.engines && driver.engines.node;
  const least = Number((need || '').match(/^>=\s*(\d+)/)?.[1]);
  assert.ok(least <= 18, `playwright-core ${driver.version} needs node ${need}`);
});

test('this node is one the driver takes', () => {
  assert.ok(Number(process.versions.node.split('.')[0]) >= 18, process.version);
});
