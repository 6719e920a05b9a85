// Writes a wasm file as one JavaScript string literal, a byte a character
// (bytes 128-255 become two-byte UTF-8 in the page, which gzip takes well:
// about 6% above the wasm's own gzip, where base64 costs 27%), and the
// decoder that hands the bytes to the page's Module:
//
//   node tools/inline_wasm.mjs IN.wasm OUT.js
//
// Escaped: what the HTML parser or a string literal would change or end
// (NUL, CR, LF, the quote, the backslash, U+2028/9 cannot occur) and every
// "<", so no "</script" can appear.
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
const w = readFileSync(input);
let s = '';
for (let i = 0; i < w.length; ++i) {
  const b = w[i];
  const digit_next = i + 1 < w.length && w[i + 1] >= 0x30 && w[i + 1] <= 0x39;
  if (b === 0) s += digit_next ? '\\x00' : '\\0';
  else if (b === 10) s += '\\n';
  else if (b === 13) s += '\\r';
  else if (b === 0x22) s += '\\"';
  else if (b === 0x5c) s += '\\\\';
  else if (b === 0x3c) s += '\\x3c';
  else s += String.fromCharCode(b);
}
writeFileSync(output,
  'Module.wasm=function(s){for(var b=new Uint8Array(s.length),i=0;i<s.length;++i)b[i]=s.charCodeAt(i);return b}("' +
  s + '");', 'utf8');
