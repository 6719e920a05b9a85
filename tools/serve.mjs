// A tiny static server for the web app on 127.0.0.1, serving as static
// hosts do: brotli or gzip where the browser takes it (brotli first: FILE.br
// and FILE.gz where the build wrote them, tools/precompress.mjs), an ETag on
// every file and 304 for a request that names it (so a revalidation, the
// service worker's install included, costs headers, not the file again), and
// the headers that make the page cross-origin isolated (so performance.now()
// is fine-grained).
//
//   node tools/serve.mjs DIR [PORT]     PORT 0 picks a free one
//
// Prints "serving http://127.0.0.1:PORT/" once it listens. The server counts
// what it sends: server.sent = { requests, bytes, encodings } (bytes of
// bodies, as sent; encodings: the one each path was last sent in).
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, constants, gunzipSync, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
// PNGs are compressed already.
const squeezable = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest']);

// Whether an If-None-Match header names this tag ("*", a list, weak or not).
export function matches(header, tag) {
  if (!header) return false;
  if (header.trim() === '*') return true;
  const bare = (t) => t.trim().replace(/^W\//, '');
  return header.split(',').some((t) => bare(t) === bare(tag));
}

// Each encoding: its precompressed copy's suffix, how to unpack and how to
// make it.
const codings = {
  br: {
    suffix: '.br', unpack: brotliDecompressSync,
    pack: (body) => brotliCompressSync(body, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
    }),
  },
  gzip: { suffix: '.gz', unpack: gunzipSync, pack: (body) => gzipSync(body, { level: 9 }) },
};

// The encoding of `body` ("gzip" or "br"): the precompressed copy beside it
// where that holds these very bytes (a stale or broken one is passed over),
// made afresh if not.
export async function squeeze(file, body, encoding = 'gzip') {
  const c = codings[encoding];
  try {
    const copy = await readFile(`${file}${c.suffix}`);
    if (c.unpack(copy).equals(body)) return copy;
  } catch {
    // none, or not of this encoding
  }
  return c.pack(body);
}

// The encoding a request's Accept-Encoding takes: brotli before gzip, none
// where it names neither (or gives it q=0).
export function choose_encoding(header) {
  const taken = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (q && !(Number(q.slice(2)) > 0)) continue;
    taken.add(name.trim());
  }
  if (taken.has('br')) return 'br';
  if (taken.has('gzip')) return 'gzip';
  return null;
}

// What the server sends for `file` to a browser that takes this encoding.
export async function sent_body(file, encoding = 'gzip') {
  const body = await readFile(file);
  return squeezable.has(extname(file)) && encoding ? squeeze(file, body, encoding) : body;
}

export function serve(dir, port = 0) {
  const root = resolve(dir);
  // Each file's bytes, tag and gzip, made once per version of the file.
  const made = new Map();
  async function load(file) {
    const s = await stat(file);
    if (!s.isFile()) throw new Error('not a file');
    const seen = made.get(file);
    if (seen && seen.mtime === s.mtimeMs && seen.size === s.size) return seen;
    const body = await readFile(file);
    const hash = createHash('sha256').update(body).digest('base64url').slice(0, 22);
    const squeezed = squeezable.has(extname(file));
    const entry = {
      mtime: s.mtimeMs, size: s.size, body, tag: `"${hash}"`, squeezed,
      gzip: squeezed ? await squeeze(file, body, 'gzip') : null,
      br: squeezed ? await squeeze(file, body, 'br') : null,
    };
    made.set(file, entry);
    return entry;
  }

  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();  // a broken escape
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let entry;
    try {
      entry = await load(file);
    } catch {
      res.writeHead(404).end();
      return;
    }
    server.sent.requests++;
    const encoding = entry.squeezed ? choose_encoding(req.headers['accept-encoding']) : null;
    // Each encoding is its own representation, with its own tag.
    const tag = encoding ? entry.tag.replace(/"$/, encoding === 'br' ? '-br"' : '-gz"') : entry.tag;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      // Kept, but asked after each time: a new build shows at the next start.
      'Cache-Control': 'no-cache',
      'ETag': tag,
    };
    if (entry.squeezed) headers['Vary'] = 'Accept-Encoding';
    if (matches(req.headers['if-none-match'], tag)) {
      res.writeHead(304, headers).end();
      return;
    }
    const body = encoding ? entry[encoding] : entry.body;
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    server.sent.bytes += body.length;
    server.sent.encodings[path] = encoding || 'identity';
    res.end(body);
  });
  server.sent = { requests: 0, bytes: 0, encodings: {} };
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node tools/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port || 0));
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
}
