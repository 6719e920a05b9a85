// The page, the browser tests and the pictures' script take the conditions
// and the commands from the face's tables, so a row added there reaches them
// all. This fails on any one of them typing a condition's name (any case),
// a condition's place in the list, or a command's code where the name
// belongs. The names and codes come from the generated tables, not from here.
//   node tests/typed_literals.mjs TABLES_JS SOURCE_DIR
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import vm from 'node:vm';

const [tables_js, source] = process.argv.slice(2);
if (!tables_js || !source) {
  console.error('usage: node tests/typed_literals.mjs TABLES_JS SOURCE_DIR');
  process.exit(2);
}
const window = {};
vm.runInNewContext(readFileSync(tables_js, 'utf8'), { window });
const tables = window.rollbookTables;
const conditions = tables?.conditions ?? [];
const codes = Object.values(tables?.commands ?? {}).map(String);
if (!conditions.length || !codes.length) {
  console.error(`typed_literals: ${tables_js} holds no conditions or no commands`);
  process.exit(2);
}

const files = ['src/front/web/page/index.html', 'docs/pictures.txt',
  ...readdirSync(join(source, 'tests/web')).filter((f) => f.endsWith('.mjs')).map((f) => `tests/web/${f}`)];
const escaped = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const name = new RegExp(`\\b(${conditions.map(escaped).join('|')})\\b`, 'gi');
const code = new RegExp(`\\b(?:rollbook_act|rollbook_table_act|act)\\s*\\(\\s*(${codes.join('|')})\\b`, 'g');
// A condition by its place: toggled by number, or a step of the pictures'
// script with one; the first one (0) is a place the table gives, not a name.
const place = /\btoggle_condition['"]?\s*,\s*\d|\bcondition\s+\d|\bconditions\s*\[\s*[1-9]/g;

const found = [];
for (const file of files) {
  readFileSync(join(source, file), 'utf8').split('\n').forEach((line, n) => {
    const at = `${file}:${n + 1}`;
    for (const m of line.matchAll(name)) found.push(`${at}: the condition "${m[0]}" typed`);
    for (const m of line.matchAll(code)) found.push(`${at}: the command code ${m[1]} typed (call it by name)`);
    for (const m of line.matchAll(place)) found.push(`${at}: a condition picked by its place, "${m[0]}"`);
  });
}
if (found.length) {
  console.error(`Take these from window.rollbookTables (the face's tables):\n${found.join('\n')}`);
  process.exit(1);
}
console.log(`typed_literals: ${files.length} files, none types a condition or a command's code`);
