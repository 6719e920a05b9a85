// Minifies the page's own inline scripts in place with the closure compiler
// the web build already uses for rollbook.js, in its simple mode (local names
// shortened, nothing renamed that another script or the app could reach):
//
//   node tools/minify_scripts.mjs PAGE.html CLOSURE
//
// Only plain <script> elements, not ones with a src. A script the compiler
// refuses stays as it was, with a warning: the page still works, only larger.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [page, closure] = process.argv.slice(2);
const html = readFileSync(page, 'utf8');
const dir = mkdtempSync(join(tmpdir(), 'rollbook-minify-'));
try {
  let n = 0;
  const out = html.replace(/<script>([\s\S]*?)<\/script>/g, (whole, code) => {
    const input = join(dir, `in${n}.js`);
    const output = join(dir, `out${n}.js`);
    ++n;
    writeFileSync(input, code);
    try {
      execFileSync(closure, ['--compilation_level', 'SIMPLE', '--language_out', 'ECMASCRIPT_2019',
        '--warning_level', 'QUIET', '--js', input, '--js_output_file', output],
      { stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (e) {
      process.stderr.write(`minify_scripts: script ${n} left as it is: ${e.stderr || e.message}\n`);
      return whole;
    }
    const min = readFileSync(output, 'utf8').trim();
    if (min.includes('</script')) return whole;
    return `<script>${min}</script>`;
  });
  writeFileSync(page, out);
} finally {
  rmSync(dir, { recursive: true, force: true });
}
