// Waits for what the web tests wait for: until(WHAT, CHECK, SECONDS) polls CHECK (which may be
// async) until it gives something, and gives that; after SECONDS it throws, naming WHAT.
'use strict';

async function until(what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

module.exports = { until };
