// The project's static server: brotli or gzip where asked, a validator on
// every file and 304 for a request that names it, so a revalidation costs no body.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, utimesSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, constants, gunzipSync, gzipSync } from 'node:zlib';
import { choose_encoding, matches, sent_body, serve } from '../../tools/serve.mjs';

let dir, server, port;
const page = '<!doctype html><title>x</title>' + 'words '.repeat(500);
before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'rollbook-serve-'));
  writeFileSync(join(dir, 'index.html'), page);
  writeFileSync(join(dir, 'a.wasm'), Buffer.alloc(4000, 7));
  writeFileSync(join(dir, 'i.png'), Buffer.from([137, 80, 78, 71, 1, 2, 3]));
  server = await serve(dir);
  port = server.address().port;
});
after(() => {
  server.close();
  rmSync(dir, { recursive: true, force: true });
});

// One GET with these headers: status, headers and the body's bytes as sent.
function get(path, headers = {}) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}

describe('the static server', () => {
  test('squeezes text and wasm in the encoding the browser takes, brotli first, and names the variant', async () => {
    const unpack = { br: brotliDecompressSync, gzip: gunzipSync };
    for (const [path, original] of [['/', Buffer.from(page)], ['/a.wasm', Buffer.alloc(4000, 7)]]) {
      const tags = new Set();
      for (const [accept, encoding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'],
                                        ['BR', 'br'], [undefined, undefined], ['deflate', undefined]]) {
        const r = await get(path, accept === undefined ? {} : { 'accept-encoding': accept });
        assert.equal(r.status, 200);
        assert.equal(r.headers['content-encoding'], encoding, `${path} for ${accept}`);
        assert.equal(r.headers['vary'], 'Accept-Encoding');
        if (encoding) {
          assert.ok(r.body.length < original.length / 4, `${path} is squeezed`);
          assert.deepEqual(unpack[encoding](r.body), original);
        } else {
          assert.deepEqual(r.body, original);
        }
        tags.add(`${encoding} ${r.headers.etag}`);
      }
      assert.equal(new Set([...tags].map((t) => t.split(' ')[1])).size, 3, 'each encoding its own tag');
    }
    const png = await get('/i.png', { 'accept-encoding': 'gzip' });
    assert.equal(png.headers['content-encoding'], undefined, 'PNGs are compressed already');
    assert.equal(png.headers['content-type'], 'image/png');
  });

  test('sends the brotli copy beside a file only while it holds the same bytes', async () => {
    const text = 'let y = 1;\n'.repeat(200);
    // A copy the server would never make (quality 0): whether it is the one sent shows.
    const q0 = (t) => brotliCompressSync(t, { params: { [constants.BROTLI_PARAM_QUALITY]: 0 } });
    const cases = [
      ['kept_br.js', q0(text), true],
      ['stale_br.js', q0('let y = 2;\n'.repeat(200)), false],
      ['broken_br.js', Buffer.from('not brotli at all'), false],
    ];
    for (const [name, copy, is_sent] of cases) {
      writeFileSync(join(dir, name), text);
      writeFileSync(join(dir, `${name}.br`), copy);
      const r = await get(`/${name}`, { 'accept-encoding': 'gzip, br' });
      assert.equal(r.headers['content-encoding'], 'br', name);
      assert.equal(brotliDecompressSync(r.body).toString(), text, name);
      if (is_sent) assert.deepEqual(r.body, copy, `${name}: the copy is sent`);
      else assert.notDeepEqual(r.body, copy, `${name}: made afresh`);
      assert.deepEqual(await sent_body(join(dir, name), 'br'), r.body, `${name}: sent_body says what is sent`);
      const again = await get(`/${name}`, { 'accept-encoding': 'gzip, br', 'if-none-match': r.headers.etag });
      assert.equal(again.status, 304, `${name} revalidated`);
      const gz = await get(`/${name}`, { 'accept-encoding': 'gzip', 'if-none-match': r.headers.etag });
      assert.equal(gz.status, 200, `${name}: the brotli tag does not validate the gzip variant`);
    }
  });

  test('reads Accept-Encoding with its weights', () => {
    for (const [header, want] of [
      ['gzip, deflate, br', 'br'], ['br', 'br'], ['gzip', 'gzip'], ['gzip;q=1.0, br;q=0.5', 'br'],
      ['br;q=0', null], ['br; q=0, gzip;q=0.8', 'gzip'], ['gzip;q=0', null], ['identity', null],
      ['', null], [undefined, null], ['x-gzip', null], ['brotli', null], [' GZIP ', 'gzip'],
    ]) assert.equal(choose_encoding(header), want, String(header));
  });

  test('sends the precompressed copy beside a file only while it holds the same bytes', async () => {
    const text = 'let x = 1;\n'.repeat(200);
    // A copy zlib would never make (stored blocks): whether it is the one sent shows.
    const stored = gzipSync(text, { level: 0 });
    const cases = [
      ['kept.js', stored, stored],
      ['stale.js', gzipSync('let x = 2;\n'.repeat(200), { level: 0 }), null],
      ['broken.js', Buffer.from('not gzip at all'), null],
    ];
    for (const [name, copy, sent] of cases) {
      writeFileSync(join(dir, name), text);
      writeFileSync(join(dir, `${name}.gz`), copy);
      const r = await get(`/${name}`, { 'accept-encoding': 'gzip' });
      assert.equal(r.status, 200, name);
      assert.equal(r.headers['content-encoding'], 'gzip', name);
      assert.equal(gunzipSync(r.body).toString(), text, name);
      if (sent) assert.deepEqual(r.body, sent, `${name}: the copy is sent`);
      else assert.ok(r.body.length < stored.length / 4, `${name}: squeezed afresh`);
      assert.deepEqual(await sent_body(join(dir, name)), r.body, `${name}: sent_body says what is sent`);
      const plain = await get(`/${name}`);
      assert.equal(plain.body.toString(), text, `${name} without gzip`);
      const again = await get(`/${name}`, { 'accept-encoding': 'gzip', 'if-none-match': r.headers.etag });
      assert.equal(again.status, 304, `${name} revalidated`);
    }
  });

  test('answers a request naming the current tag with 304 and no body', async () => {
    const first = await get('/a.wasm', { 'accept-encoding': 'gzip' });
    const tag = first.headers.etag;
    assert.match(tag, /^"[^"]+"$/);
    assert.equal(first.headers['cache-control'], 'no-cache');
    for (const named of [tag, `W/${tag}`, `"old", ${tag}`, '*']) {
      const again = await get('/a.wasm', { 'accept-encoding': 'gzip', 'if-none-match': named });
      assert.equal(again.status, 304, named);
      assert.equal(again.body.length, 0);
      assert.equal(again.headers.etag, tag);
    }
    const other = await get('/a.wasm', { 'accept-encoding': 'gzip', 'if-none-match': '"old"' });
    assert.equal(other.status, 200);
    // The identity variant's tag does not validate the gzip one.
    const plain = await get('/a.wasm');
    const cross = await get('/a.wasm', { 'accept-encoding': 'gzip', 'if-none-match': plain.headers.etag });
    assert.equal(cross.status, 200);
  });

  test('a changed file gets a new tag, and the old tag fetches it whole', async () => {
    const path = join(dir, 'changing.js');
    writeFileSync(path, 'var a = 1;');
    const first = await get('/changing.js');
    writeFileSync(path, 'var a = 22;');
    utimesSync(path, new Date(), new Date(Date.now() + 5000));
    const second = await get('/changing.js', { 'if-none-match': first.headers.etag });
    assert.equal(second.status, 200);
    assert.equal(second.body.toString(), 'var a = 22;');
    assert.notEqual(second.headers.etag, first.headers.etag);
  });

  test('counts the bodies it sends', async () => {
    const before = { ...server.sent };
    const r = await get('/', { 'accept-encoding': 'gzip' });
    await get('/', { 'accept-encoding': 'gzip', 'if-none-match': r.headers.etag });
    assert.equal(server.sent.requests - before.requests, 2);
    assert.equal(server.sent.bytes - before.bytes, r.body.length);
  });

  test('refuses what is not a file of its folder', async () => {
    assert.equal((await get('/nothing.js')).status, 404);
    assert.equal((await get('/..%2f..%2fetc%2fpasswd')).status, 403);
    assert.equal((await get('/%zz')).status, 400);
  });

  test('reads If-None-Match as RFC 9110 does', () => {
    assert.ok(matches('"a"', '"a"'));
    assert.ok(matches('W/"a"', '"a"'));
    assert.ok(matches(' "b" , "a"', '"a"'));
    assert.ok(!matches('"ab"', '"a"'));
    assert.ok(!matches('', '"a"'));
    assert.ok(!matches(undefined, '"a"'));
  });
});

describe('the build\'s precompressed copies', () => {
  const tool = fileURLToPath(new URL('../../tools/precompress.mjs', import.meta.url));
  test('hold each file\'s bytes, and one that already does is kept', () => {
    const d = mkdtempSync(join(tmpdir(), 'rollbook-precompress-'));
    try {
      const a = join(d, 'a.html'), b = join(d, 'b.js');
      writeFileSync(a, page);
      writeFileSync(b, 'var b = 2;'.repeat(300));
      const kept = gzipSync(readFileSync(b), { level: 0 });
      writeFileSync(`${b}.gz`, kept);
      const kept_br = brotliCompressSync(readFileSync(b), { params: { [constants.BROTLI_PARAM_QUALITY]: 0 } });
      writeFileSync(`${b}.br`, kept_br);
      execFileSync(process.execPath, [tool, a, b]);
      assert.deepEqual(gunzipSync(readFileSync(`${a}.gz`)), readFileSync(a));
      assert.ok(readFileSync(`${a}.gz`).length < page.length / 4);
      assert.deepEqual(brotliDecompressSync(readFileSync(`${a}.br`)), readFileSync(a));
      assert.ok(readFileSync(`${a}.br`).length <= readFileSync(`${a}.gz`).length, 'brotli no larger than gzip');
      assert.deepEqual(readFileSync(`${b}.gz`), kept, 'a copy that holds the bytes is not made again');
      assert.deepEqual(readFileSync(`${b}.br`), kept_br, 'nor is a brotli copy');
      writeFileSync(b, 'var b = 3;');
      execFileSync(process.execPath, [tool, b]);
      assert.equal(gunzipSync(readFileSync(`${b}.gz`)).toString(), 'var b = 3;', 'a stale copy is made again');
      assert.equal(brotliDecompressSync(readFileSync(`${b}.br`)).toString(), 'var b = 3;', 'a stale brotli copy too');
    } finally {
      rmSync(d, { recursive: true, force: true });
    }
  });
});
