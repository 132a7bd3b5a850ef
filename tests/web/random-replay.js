// Writes a replay of random keys, the way a restless player presses them: arrows held for a
// while (with key repeats), Z tapped, Space now and then, many game overs and restarts.
//   node tests/web/random-replay.js OUT SEED FRAMES
'use strict';
const fs = require('fs');

const [out, seedText, framesText] = process.argv.slice(2);
if (!out || !/^\d+$/.test(seedText || '') || !/^\d+$/.test(framesText || '')) {
  console.error('usage: node random-replay.js OUT SEED FRAMES');
  process.exit(2);
}
// mulberry32: small, and the same numbers on every machine for a seed.
let state = Number(seedText) >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];

const frames = Number(framesText);
const lines = ['munyope-replay 1', `# random keys, seed ${seedText}`];
for (let n = 0; n < 200; ++n) lines.push(`seed ${Math.floor(random() * 4294967296)}`);
const held = new Map();  // key code -> frame of its release
for (let f = 0; f < frames; ++f) {
  for (const [code, until] of [...held]) {
    if (f >= until) {
      lines.push(`${f} up ${code}`);
      held.delete(code);
    } else if ((f - until) % 4 === 0 && random() < 0.3) {
      lines.push(`${f} down ${code}`);  // key repeat
    }
  }
  if (random() < 0.08) {
    const code = pick([37, 38, 39, 40, 37, 38, 39, 40, 90, 90, 90, 32, 13, 65]);
    if (!held.has(code)) {
      lines.push(`${f} down ${code}`);
      held.set(code, f + 1 + Math.floor(random() * (code === 90 ? 4 : 40)));
    }
  }
}
lines.push(`${frames} end`);
fs.writeFileSync(out, lines.join('\n') + '\n');
