// Runs inside munyope.js before the program starts: the page (page.js) has said in
// Module.munyope what to run; this puts the replay to watch into the program's file system.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var page = Module['munyope'];
  var watch = page && page.watch;
  if (!watch) return;
  if (watch.text !== undefined) {
    FS.writeFile('/watch.replay', watch.text);
    return;
  }
  addRunDependency('watch.replay');
  // As the program's own reader, and a link: a file larger than the page's cap is no replay
  // (page.js). Refused on the size the server announces, else as soon as what has come passes it.
  function bodyOf(r) {
    if (Number(r.headers.get('Content-Length')) > page.replayCap) throw page.replayTooLarge();
    return r.body ? page.readCapped(r.body) : new Uint8Array(0);
  }
  fetch(watch.url)
    .then(function (r) {
      if (!r.ok) throw new Error(r.status + (r.statusText ? ' ' + r.statusText : ''));
      return bodyOf(r);
    })
    .then(function (bytes) {
      FS.writeFile('/watch.replay', bytes);
      removeRunDependency('watch.replay');
    })
    .catch(function (e) {
      page.failed('The replay ' + watch.url + ' could not be loaded (' + e.message +
                  '); check its address, or play a game.');
    });
});
