// Runs inside munyope.js before the program starts: the page (page/loading.js) has said in
// Module.munyope what to run; this puts the replay to watch into the program's file system
// once the page has its bytes (read from a link or a file, or fetched while the program loaded).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var page = Module['munyope'];
  if (!page || !page.replay) return;
  addRunDependency('watch.replay');
  page.replay.then(function (bytes) {
    FS.writeFile('/watch.replay', bytes);
    removeRunDependency('watch.replay');
  }, function () {});  // the page says what failed, and the ways on
});
