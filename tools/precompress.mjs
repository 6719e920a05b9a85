// Writes FILE.gz and FILE.br beside each FILE, as static hosts serve them:
// - gzip: the best deflate at hand, zopfli where it is installed (about 5 %
//   under zlib's -9 on the page), zlib's level 9 where it is not;
// - brotli: node's own at its highest quality and largest window (about 8 %
//   under zopfli's gzip on the page), for the browsers that take it.
// tools/serve.mjs sends a copy when it holds the file's bytes.
//
//   node tools/precompress.mjs FILE...
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { brotliCompressSync, brotliDecompressSync, constants, gunzipSync, gzipSync } from 'node:zlib';

// The file's bytes gzipped by zopfli, or null where it cannot run.
function zopfli(file) {
  try {
    return execFileSync('zopfli', ['-c', file], { maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'ignore'] });
  } catch {
    return null;
  }
}

// Brotli at quality 11 with a window as large as the format allows (24 bits,
// which every browser decodes), told the size it will see.
function brotli(body) {
  return brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
}

// The copy already there, where it holds these bytes: every build lays the
// site out again, and zopfli and brotli take seconds on the page.
function kept(file, body, unpack) {
  try {
    return existsSync(file) && unpack(readFileSync(file)).equals(body);
  } catch {
    return false;
  }
}

for (const file of process.argv.slice(2)) {
  const body = readFileSync(file);
  if (!kept(`${file}.gz`, body, gunzipSync)) {
    let gz = zopfli(file);
    // A zopfli that printed something else is not trusted.
    if (!gz || !gunzipSync(gz).equals(body)) gz = gzipSync(body, { level: 9 });
    writeFileSync(`${file}.gz`, gz);
  }
  if (!kept(`${file}.br`, body, brotliDecompressSync)) writeFileSync(`${file}.br`, brotli(body));
}
