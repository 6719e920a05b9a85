// Writes a wasm file as one JavaScript string literal, a byte a character,
// and the decoder that hands the bytes to the page's Module:
//
//   node tools/inline_wasm.mjs IN.wasm OUT.js
//
// Characters 128-255 take two bytes of UTF-8 in the page, so the bytes are
// renamed first: the 122 most frequent become the ASCII characters that need
// no escape, the rest the characters after them. The decoder gets the
// renaming back from a 256-character table (a character's code is the byte
// it stands for). Measured on the app: 3 % above the wasm's own gzip, where
// a byte a character as it comes costs 6 % and base64 27 %.
//
// Escaped: what the HTML parser or a string literal would change or end
// (NUL, CR, LF, the quote, the backslash; U+2028/9 cannot occur) and every
// "<", so no "</script" can appear.
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
const w = readFileSync(input);

const escaped = [0, 10, 13, 0x22, 0x5c, 0x3c];
// The characters the bytes become, the cheapest first.
const chars = [];
for (let c = 0; c < 128; ++c) if (!escaped.includes(c)) chars.push(c);
chars.push(...escaped);
for (let c = 128; c < 256; ++c) chars.push(c);

// The bytes by frequency, ties by value, so a build gives one page.
const count = new Array(256).fill(0);
for (const b of w) ++count[b];
const bytes = [...Array(256).keys()].sort((a, b) => count[b] - count[a] || a - b);
const char_of = new Array(256);
const byte_of = new Array(256);
bytes.forEach((b, i) => {
  char_of[b] = chars[i];
  byte_of[chars[i]] = b;
});

// A literal of the character codes `codes`.
const literal = (codes) => {
  let s = '';
  for (let i = 0; i < codes.length; ++i) {
    const c = codes[i];
    const digit_next = i + 1 < codes.length && codes[i + 1] >= 0x30 && codes[i + 1] <= 0x39;
    if (c === 0) s += digit_next ? '\\x00' : '\\0';
    else if (c === 10) s += '\\n';
    else if (c === 13) s += '\\r';
    else if (c === 0x22) s += '\\"';
    else if (c === 0x5c) s += '\\\\';
    else if (c === 0x3c) s += '\\x3c';
    else s += String.fromCharCode(c);
  }
  return '"' + s + '"';
};

writeFileSync(output,
  'Module.wasm=function(s,t){for(var b=new Uint8Array(s.length),i=0;i<s.length;++i)' +
  'b[i]=t.charCodeAt(s.charCodeAt(i));return b}(' +
  literal(Array.from(w, (b) => char_of[b])) + ',' + literal(byte_of) + ');', 'utf8');
