// The page's side of the game, run before the program starts: the command line from the page's
// address, the store's folder kept in the browser's IndexedDB, and what the loading bar shows.
//
//   index.html?input=FILE   plays the input script FILE (beside the page), as --input does
//   index.html?arg=A&arg=B  passes A B to the program, e.g. ?arg=--scene&arg=Level1
(function () {
  'use strict';
  var query = new URLSearchParams(window.location.search);
  var args = query.getAll('arg');
  var input = query.get('input');
  var inputPath = '/input.txt';
  if (input) args.push('--input', inputPath);
  Module['arguments'] = args;

  // Where the store opens its file by default (the data folder under the program's home).
  var storeFolder = '/home/web_user/.local/share/seaward';

  Module['preRun'] = Module['preRun'] || [];
  Module['postRun'] = Module['postRun'] || [];
  // A program that returns (the store command) leaves its writes for this copy.
  Module['postRun'].push(function () {
    Module['saveStore']();
  });
  // Without IndexedDB (a private window, storage turned off) nothing would outlive the page: a
  // plain file where the folder should be makes the store fail to open, so the game plays on in
  // memory and the main menu says that progress is not saved.
  function withoutSavedProgress(why) {
    console.warn('seaward: this browser keeps no saved progress (' + why + ')');
    FS.writeFile(storeFolder, '');
    Module['storeReady'] = false;
  }

  Module['preRun'].push(function () {
    FS.mkdirTree(storeFolder.substring(0, storeFolder.lastIndexOf('/')));
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      withoutSavedProgress('no IndexedDB');
    } else {
      FS.mkdir(storeFolder);
      FS.mount(IDBFS, {}, storeFolder);
      addRunDependency('store');
      FS.syncfs(true, function (error) {
        if (error) {
          FS.unmount(storeFolder);
          FS.rmdir(storeFolder);
          withoutSavedProgress(error);
        } else {
          Module['storeReady'] = true;
        }
        removeRunDependency('store');
      });
    }
    if (input) {
      addRunDependency('input');
      fetch(input)
        .then(function (response) {
          if (!response.ok) throw new Error(input + ': ' + response.status);
          return response.text();
        })
        .then(function (text) {
          FS.writeFile(inputPath, text);
        })
        .catch(function (error) {
          // The program then says that it cannot read the script, and stops.
          console.warn('seaward: the input script cannot be fetched (' + error + ')');
        })
        .finally(function () {
          removeRunDependency('input');
        });
    }
  });

  // The store's folder written back to IndexedDB, one copy at a time: a commit while a copy runs
  // asks for another when it ends, so the last commit always reaches it.
  var saving = false;
  var saveAgain = false;
  Module['storeSaves'] = 0;
  Module['saveStore'] = function () {
    if (!Module['storeReady']) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('seaward: progress not saved in this browser (' + error + ')');
      else Module['storeSaves']++;
      if (saveAgain) {
        saveAgain = false;
        Module['saveStore']();
      }
    });
  };
  // Browsers let sound start only from a player's gesture, and phones count the end of a touch
  // (not its start) as one: each of these resumes the game's sound while it is held back.
  ['pointerup', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, function () {
      var sound = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
      if (sound && sound.state === 'suspended') sound.resume();
    }, true);
  });
  Module['soundState'] = function () {
    var sound = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
    return sound ? sound.state : 'none';
  };

  // When the first frame was shown (milliseconds since the page began to load) and how many have
  // been, for the page's test and for anyone measuring.
  Module['firstFrameTime'] = 0;
  Module['frameCount'] = 0;
  Module['frameDone'] = function () {
    if (Module['frameCount']++ === 0) Module['firstFrameTime'] = performance.now();
  };
  Module['gameEnded'] = function () {
    Module['saveStore']();
    Module['setStatus']('The game has ended: reload the page to play again.');
  };
})();
