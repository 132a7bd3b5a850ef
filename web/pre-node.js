// munyope-node.js: the fonts are in the fonts/ folder beside this file (for --frames), unless
// MUNYOPE_FONT_DIR says otherwise.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['MUNYOPE_FONT_DIR'] = process.env['MUNYOPE_FONT_DIR'] || require('path').join(__dirname, 'fonts');
});
// Node's file system reads and writes a file at the place the program's stream keeps, which a
// pipe (standard input, a named pipe) or a device does not have: reading one failed with
// "Invalid seek". Those are read and written where they stand, as the native program does, so
// a replay from a pipe is read whole into memory as from a file.
Module['preRun'].push(function () {
  var fs = require('fs');
  var open = FS.open;
  FS.open = function () {
    var stream = open.apply(this, arguments);
    if (stream.nfd !== undefined && !fs.fstatSync(stream.nfd).isFile()) stream.seekable = false;
    return stream;
  };
});
