// Writes FILE.gz beside each FILE, as static hosts serve them: the best
// deflate at hand, zopfli where it is installed (about 5 % under zlib's -9 on
// the page), zlib's level 9 where it is not. tools/serve.mjs sends the .gz
// when it holds the file's bytes.
//
//   node tools/precompress.mjs FILE...
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync, gzipSync } from 'node:zlib';

// The file's bytes gzipped by zopfli, or null where it cannot run.
function zopfli(file) {
  try {
    return execFileSync('zopfli', ['-c', file], { maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'ignore'] });
  } catch {
    return null;
  }
}

// The .gz already there, where it holds these bytes: every build lays the
// site out again, and zopfli takes seconds on the page.
function kept(file, body) {
  try {
    return existsSync(file) && gunzipSync(readFileSync(file)).equals(body);
  } catch {
    return false;
  }
}

for (const file of process.argv.slice(2)) {
  const body = readFileSync(file);
  if (kept(`${file}.gz`, body)) continue;
  let gz = zopfli(file);
  // A zopfli that printed something else is not trusted.
  if (!gz || !gunzipSync(gz).equals(body)) gz = gzipSync(body, { level: 9 });
  writeFileSync(`${file}.gz`, gz);
}
