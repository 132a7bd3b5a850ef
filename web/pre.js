// Runs inside munyope.js before the program starts: the page (page.js) has said in
// Module.munyope what to run; this puts the replay to watch into the program's file system.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var watch = Module['munyope'] && Module['munyope'].watch;
  if (!watch) return;
  if (watch.text !== undefined) {
    FS.writeFile('/watch.replay', watch.text);
    return;
  }
  addRunDependency('watch.replay');
  // As the program's own reader: a file larger than this is no replay. It is refused on the
  // size the server announces, else as soon as what has come passes it, not once all has come.
  var cap = 64 * 1048576;
  function tooLarge() {
    return new Error('it is larger than 64 MiB, far more than any session');
  }
  function readCapped(r) {
    if (Number(r.headers.get('Content-Length')) > cap) throw tooLarge();
    if (!r.body) return new Uint8Array(0);
    var reader = r.body.getReader();
    var parts = [];
    var size = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var bytes = new Uint8Array(size);
          var at = 0;
          parts.forEach(function (part) {
            bytes.set(part, at);
            at += part.length;
          });
          return bytes;
        }
        size += step.value.length;
        if (size > cap) {
          reader.cancel();
          throw tooLarge();
        }
        parts.push(step.value);
        return next();
      });
    }
    return next();
  }
  fetch(watch.url)
    .then(function (r) {
      if (!r.ok) throw new Error(r.status + (r.statusText ? ' ' + r.statusText : ''));
      return readCapped(r);
    })
    .then(function (bytes) {
      FS.writeFile('/watch.replay', bytes);
      removeRunDependency('watch.replay');
    })
    .catch(function (e) {
      Module['munyope'].failed('The replay ' + watch.url + ' could not be loaded (' + e.message +
                               '); check its address, or play a game.');
    });
});
