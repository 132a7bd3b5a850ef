// munyope-node.js: the fonts are in the fonts/ folder beside this file (for --frames), unless
// MUNYOPE_FONT_DIR says otherwise.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['MUNYOPE_FONT_DIR'] = process.env['MUNYOPE_FONT_DIR'] || require('path').join(__dirname, 'fonts');
});
