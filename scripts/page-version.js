// The page's version, made at build time (cmake/web.cmake): the SHA-256 of every file the
// service worker keeps, and the version a hash over them all, names and contents, and over the
// worker's own template (a new worker is a new version too). Writes
// WEB-DIR/sw.js from its template with both in place of the template's `const build = null;`.
//   node scripts/page-version.js WEB-DIR TEMPLATE FILE...      (each FILE relative to WEB-DIR)
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

function fail(text) {
  console.error(`page-version.js: ${text}`);
  process.exit(1);
}

const [dir, template, ...files] = process.argv.slice(2);
if (!dir || !template || files.length === 0) {
  console.error('usage: node scripts/page-version.js WEB-DIR TEMPLATE FILE...');
  process.exit(2);
}
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const hashes = {};
for (const file of [...files].sort()) {
  let bytes;
  try {
    bytes = fs.readFileSync(path.join(dir, file));
  } catch (e) {
    fail(`cannot read ${path.join(dir, file)}: ${e.code === 'ENOENT' ? 'no such file' : e.message}`);
  }
  hashes[file] = sha256(bytes);
}
let text;
try {
  text = fs.readFileSync(template, 'utf8');
} catch (e) {
  fail(`cannot read ${template}: ${e.message}`);
}
const listed = Object.entries(hashes).map(([f, h]) => `${h}  ${f}\n`).join('');
const version = sha256(listed + `${sha256(text)}  sw.js\n`).slice(0, 16);
const marker = /^const build = null;.*$/m;
if (!marker.test(text)) fail(`${template} has no line "const build = null;" for the version`);
const out = text.replace(marker, `const build = ${JSON.stringify({ version, files: hashes })};`);
try {
  fs.writeFileSync(path.join(dir, 'sw.js'), out);
} catch (e) {
  fail(`cannot write ${path.join(dir, 'sw.js')}: ${e.message}`);
}
