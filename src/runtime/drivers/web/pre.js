// Before main: where the game finds its assets and keeps its data in the browser, the page's
// URL as the command line, and the saves loaded from IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.RAGSHOT_ASSETS = '/assets';
  ENV.XDG_DATA_HOME = '/data';
  // The host opens a window when a display is named; the page's canvas is that window.
  ENV.DISPLAY = 'canvas';

  // ?level=city:0&seed=1&frame-stats -> --level city:0 --seed 1 --frame-stats
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push('--' + key.replace(/^-+/, ''));
    if (value !== '') args.push(value);
  });
  Module.arguments = args;

  // The data directory lives in IndexedDB. The game writes a save to a temporary file and
  // renames it over the old one; the renames (and removals) of a frame are then stored in one
  // IndexedDB transaction, so the stored copy too is always either the old file or the new.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  var syncing = false, again = false;
  function store() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('ragshot: saving to IndexedDB failed: ' + err);
      if (again) {
        again = false;
        store();
      }
    });
  }
  var pending = false;
  function storeSoon(path) {
    if (String(path).indexOf('/data/') !== 0 || pending) return;
    pending = true;
    setTimeout(function () {
      pending = false;
      store();
    }, 0);
  }
  ['rename', 'unlink', 'rmdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (path, other) {
      var result = original.apply(FS, arguments);
      storeSoon(name === 'rename' ? other : path);
      return result;
    };
  });
  // Appended files (the log, the event files) go with the next save, and when the page hides.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') store();
  });
  window.addEventListener('pagehide', store);
  Module.ragshotStore = store;

  addRunDependency('ragshot-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('ragshot: reading the saves from IndexedDB failed: ' + err);
    removeRunDependency('ragshot-data');
  });
});
