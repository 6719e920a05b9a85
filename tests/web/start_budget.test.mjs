// The start's figures in one run, printed (tools/web_bench.mjs start): the
// bytes before the first frame and of the whole app, the first frame beside
// a blank canvas page, the phone profile's cold and warm starts and a tap.
// Only the bytes are held to a budget: they are exact, the times are not,
// so they are medians of 3 here (scripts/bench takes 10).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { site } from './app.mjs';
import { first_frame_budget_br } from '../../tools/start_bytes.mjs';

const bench = fileURLToPath(new URL('../../tools/web_bench.mjs', import.meta.url));

test('the bytes before the first frame stay within their budget', () => {
  const out = execFileSync(process.execPath, [bench, 'start'], {
    encoding: 'utf8', env: { ...process.env, ROLLBOOK_SITE: site, ROLLBOOK_RUNS: '3' }, maxBuffer: 1 << 20,
  });
  process.stdout.write(out);
  const figure = (name) => {
    const m = out.match(new RegExp(`^${name}: ([0-9.]+)`, 'm'));
    assert.ok(m, `no ${name} in the figures`);
    return Number(m[1]);
  };
  const br = figure('web_first_frame_bytes_br');
  assert.ok(figure('web_app_bytes_br') >= br, 'the whole app holds what comes before its first frame');
  assert.ok(br <= first_frame_budget_br, `${br} B brotli before the first frame, over ${first_frame_budget_br} B`);
});
