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
  fetch(watch.url)
    .then(function (r) {
      if (!r.ok) throw new Error(watch.url + ': ' + r.status + ' ' + r.statusText);
      return r.text();
    })
    .then(function (text) {
      FS.writeFile('/watch.replay', text);
      removeRunDependency('watch.replay');
    })
    .catch(function (e) {
      Module['munyope'].failed('cannot load the replay ' + e.message);
    });
});
