// The page around the game: the screen, the game's text as lines, the buttons and keys, the
// player's own game files, the saved files in the browser's storage (ruvo-storage.js), and the
// waits that the program hands the browser. The program reaches all of it through
// Module.ruvoPage (web_page.cpp).
'use strict';

const ruvoPage = (() => {
  const kWidth = 640, kHeight = 350;
  const kGameFiles = ['RUVO0', 'RUVO1', 'RUVO2', 'RUVO3', 'RUVO4', 'DISK1.PIX', 'DISK2.PIX'];
  // A game's name, if it has one: the page's title and the start of its downloads' names.
  const kNameFile = 'NAME';
  const kSaves = '/saves';  // one folder per game, each file a record of ruvoStorage
  const kTranscript = 'printer.txt';
  const kLargestSave = 0xffff;  // the game saves at most a 16-bit count of bytes
  // Each tab keeps the moment it is at as 'folder/ruvo-moments/TAB' (not a file of the game's).
  const kMoments = 'ruvo-moments';
  const tab = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2, 10);
  const kFrameMs = 1000 / 60;

  const screen = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const message = document.getElementById('message');
  const lines = document.getElementById('lines');
  const entry = document.getElementById('entry');
  const help = document.getElementById('help');
  // The kinds of the line stream's lines, by number (StreamLineKind).
  const kLineKinds = ['text', 'typed', 'status', 'picture', 'prompt'];
  const kLinesKept = 2000;
  // The frame as the game shows it, 640x350, enlarged on the screen (ruvo-screen.js).
  const screenPainter = paintScreen();

  let pendingWait = null;  // the program's wait in progress: {end(woken)}
  const writes = new Set();  // the storage's writes in progress
  let transcriptStored = 0;  // the modification time of the transcript last stored
  // This tab's moment: the last one handed over, whether a write of it is under way, and the
  // moment it was offered (replaced once this tab keeps its own).
  let moment = null, momentWriting = false, offeredMoment = null;
  let game = {title: '', saves: ''};
  let audio = null, bellUntil = 0;

  const page = {
    fixedClock: new URLSearchParams(location.search).has('fixed-clock'),
    openedGame: null,  // the folder of a game opened on the page, until the program takes it
    awaitingPlayer: false,
    asleep: false,     // the program sleeps until an input event
    frames: 0,         // frames presented
    lastPresentAt: 0,  // performance.now() of the last one

    // The rectangle of the frame that changed, onto the frame and the screen.
    present(rgba, x, y, width, height) {
      const rect = new Uint8Array(width * height * 4);
      for (let row = 0; row < height; ++row) {
        const from = ((y + row) * kWidth + x) * 4;
        rect.set(rgba.subarray(from, from + width * 4), row * width * 4);
      }
      screenPainter.rect([x, y, width, height, rect.buffer]);
      if (page.frames++ === 0) showMessage('');
      page.lastPresentAt = performance.now();
    },

    // Resolves after `frames` frames (0: after the browser's pending events) with
    // 0, or at once with 1 when wake() is called first. awaitingPlayer tells the tests that
    // the game waits for the player and has taken every key.
    wait(frames, forPlayer) {
      return pause(forPlayer, (end) => {
        // Several frames (the player has been quiet) pass on a timer: animation frames would
        // keep the browser drawing.
        if (frames !== 1) setTimeout(() => end(0), Math.max(0, frames) * kFrameMs);
        else requestAnimationFrame(() => end(0));
      });
    },

    // Resolves with 1 once wake() is called; `asleep` tells the tests meanwhile.
    sleepUntilWoken() {
      return pause(true, () => (page.asleep = true));
    },

    // The same, while the screen shows the rectangle (x, y, width, height) and then `other`
    // (its RGBA bytes) in turn, `frames` frames each: the program's blinking cursor.
    blinkUntilWoken(other, x, y, width, height, frames) {
      screenPainter.blink([x, y, width, height, other.buffer, frames * kFrameMs]);
      return pause(true, () => (page.asleep = true), () => screenPainter.stopBlink());
    },

    wake() {
      if (pendingWait) pendingWait.end(1);
    },

    bell() {
      if (!audio || performance.now() < bellUntil) return;  // one tone at a time
      bellUntil = performance.now() + 150;
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 880;
      volume.gain.value = 0.1;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    },

    toggleFullscreen,

    // Every game's saved files from the browser's storage into kSaves (at start, once).
    async loadStorage() {
      Module.FS.mkdir(kSaves);
      let records;
      try {
        records = await ruvoStorage.readAll();
      } catch (error) {
        showMessage('The saved games in this browser could not be read (' + error.message +
                    '): games saved now last until the page is closed.');
        return;
      }
      for (const {key, bytes, modified} of records) {
        if (!key.includes('/' + kMoments + '/')) putFile(key, bytes, modified);
      }
    },

    // The newest moment any tab kept for the game of `saves` into the file `path`, or none.
    async offerMoment(saves, path) {
      offeredMoment = null;
      if (Module.FS.analyzePath(path).exists) Module.FS.unlink(path);
      let moments = [];
      try {
        moments = await ruvoStorage.readBeneath(storageKey(saves) + '/' + kMoments + '/');
      } catch (error) {
        showMessage('The moment to continue from could not be read (' + error.message + ').');
      }
      if (!moments.length) return;
      const newest = moments.reduce((a, b) => (b.modified > a.modified ? b : a));
      Module.FS.writeFile(path, newest.bytes);
      offeredMoment = newest.key;
    },

    // This tab's moment, kept in the browser's storage in the background (the newest one
    // handed over wins; one write at a time).
    keepMoment(bytes) {
      moment = {key: storageKey(game.saves) + '/' + kMoments + '/' + tab, bytes, kept: false};
      storeMoment();
    },

    // The question over the moment, as the window asks it: Continue (Enter) or New game (N).
    // With a refusal, the player is told why the moment cannot be continued.
    askToContinue(refusal) {
      const box = document.getElementById('question');
      const text = document.getElementById('question-text');
      const goOn = document.getElementById('continue');
      if (refusal) offeredMoment = null;  // a moment refused is kept as it is
      text.textContent = refusal ? 'The moment kept for this game cannot be continued: ' +
                                       refusal + '.'
                                 : 'Continue where you left off?';
      goOn.hidden = !!refusal;
      box.hidden = false;
      (refusal ? document.getElementById('new-game') : goOn).focus();
      return new Promise((resolve) => {
        const answer = (continued) => {
          box.hidden = true;
          document.activeElement?.blur();
          window.removeEventListener('keydown', onKey, true);
          goOn.onclick = document.getElementById('new-game').onclick = null;
          resolve(continued);
        };
        // The question takes its keys before the game could.
        const onKey = (event) => {
          event.stopImmediatePropagation();
          event.preventDefault();
          if (event.key === 'Enter') answer(!refusal);
          else if (event.key === 'n' || event.key === 'N' || event.key === 'Escape') answer(false);
        };
        window.addEventListener('keydown', onKey, true);
        goOn.onclick = () => answer(true);
        document.getElementById('new-game').onclick = () => answer(false);
      });
    },

    // A file the game wrote as a whole (a saved game) goes to the browser's storage; resolves
    // with 1 once it is kept there, or 0 when it could not be (and the player is told).
    async keepFile(path) {
      const key = storageKey(path);
      if (!key) return 1;
      try {
        await track(ruvoStorage.put(key, Module.FS.readFile(path)));
        return 1;
      } catch (error) {
        showMessage('The saved game ' + key.slice(key.indexOf('/') + 1) + ' was not kept in ' +
                    'this browser: ' + error.message + '. It lasts until the page is closed ' +
                    '(Download saves keeps a copy).');
        return 0;
      }
    },

    // The printer's transcript goes to the browser's storage if it changed, in the background.
    storeTranscript() {
      const path = game.saves + '/' + kTranscript;
      const key = storageKey(path);
      const modified = key && Module.FS.analyzePath(path).exists && Module.FS.stat(path).mtime.getTime();
      if (!modified || modified === transcriptStored) return;
      transcriptStored = modified;
      track(ruvoStorage.put(key, Module.FS.readFile(path), false)).catch((error) => {
        showMessage('The transcript was not kept in this browser: ' + error.message + '.');
      });
    },

    // Resolves once every write to the browser's storage has ended.
    async stored() {
      while (writes.size) await Promise.allSettled([...writes]);
    },

    // The game's name (its NAME file's line, else its folder's) and its folder of saved files.
    setGame(title, saves) {
      game = {title, saves};
      document.title = 'ruvo - ' + title;
    },

    takeOpenedGame() {
      const folder = page.openedGame;
      page.openedGame = null;
      return folder;
    },

    // The frame and the screen's canvas as shown ({frame, width, height, data}: RGBA bytes),
    // for the page's tests.
    shownPixels: () => screenPainter.read(),

    // The screen as text, for the page's tests.
    screenText() {
      return Module.UTF8ToString(Module._ruvo_screen_text());
    },

    // A line of the game's text: into the text view, which screen readers read out (a log:
    // each line once, as it comes). The view follows the newest line unless scrolled back.
    line(kind, text) {
      const shown = !document.body.classList.contains('text-hidden');
      const following = !shown || lines.scrollTop + lines.clientHeight >= lines.scrollHeight - 8;
      const paragraph = document.createElement('p');
      paragraph.className = kLineKinds[kind] ?? 'text';
      paragraph.textContent = text;
      lines.append(paragraph);
      while (lines.childElementCount > kLinesKept) lines.firstElementChild.remove();
      if (shown && following) lines.scrollTop = lines.scrollHeight;
    },

    // Where a key event belongs (KeyRoute): 0 the game, 1 the game's text field (its
    // characters come as input), 2 a control of the page (only the function keys go on).
    keyRoute() {
      const focused = document.activeElement;
      if (help.open) return 2;
      if (focused === entry) return 1;
      if (!focused || focused === document.body || focused === screen || focused === lines) {
        return 0;
      }
      return 2;
    },

    showMessage,
    openGame,
    openLinkedGame,
    linkedFolder,
    loadSaves,
  };

  // A wait of the program: `start(end)` arranges its end (end(0)); wake() ends it with 1;
  // `ended` runs as it ends, either way.
  function pause(forPlayer, start, ended = () => {}) {
    return new Promise((resolve) => {
      const wait = {
        end(woken) {
          if (pendingWait !== wait) return;
          pendingWait = null;
          page.awaitingPlayer = page.asleep = false;
          ended();
          resolve(woken);
        },
      };
      pendingWait = wait;
      page.awaitingPlayer = forPlayer;
      start((woken) => wait.end(woken));
    });
  }

  // The storage's key of a file beneath kSaves; null for any other file.
  function storageKey(path) {
    return path.startsWith(kSaves + '/') ? path.slice(kSaves.length + 1) : null;
  }

  function storeMoment() {
    if (momentWriting || !moment || moment.kept) return;
    const writing = moment;
    momentWriting = true;
    track(ruvoStorage.put(writing.key, writing.bytes, false))
        .then(async () => {
          writing.kept = true;
          // The moment offered is replaced by this tab's own, continued from it or not.
          if (offeredMoment && offeredMoment !== writing.key) {
            const replaced = offeredMoment;
            offeredMoment = null;
            await track(ruvoStorage.remove(replaced)).catch(() => {});
          }
        }, (error) => {
          writing.kept = true;  // not kept: the next moment tries again, this one does not
          showMessage('The moment to continue from was not kept in this browser: ' +
                      error.message + '.');
        })
        .finally(() => {
          momentWriting = false;
          storeMoment();
        });
  }

  function track(write) {
    writes.add(write);
    const done = () => writes.delete(write);
    write.then(done, done);
    return write;
  }

  // A stored file into kSaves, with its time.
  function putFile(key, bytes, modified) {
    const path = kSaves + '/' + key;
    Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    Module.FS.writeFile(path, bytes);
    Module.FS.utime(path, modified, modified);
  }

  // Another tab stored a saved game, or forgot a game: this tab's files follow.
  ruvoStorage.listen((news) => {
    if (news.removedFolder) removeLocalFolder(kSaves + '/' + news.removedFolder);
    else if (!news.key.endsWith('/' + kTranscript)) putFile(news.key, news.bytes, news.modified);
  });

  // Removes the saved files of a game folder; the transcript, which the printer may hold
  // open, is emptied.
  function removeLocalFolder(folder) {
    if (!Module.FS.analyzePath(folder).exists) return;
    for (const name of Module.FS.readdir(folder)) {
      const path = folder + '/' + name;
      if (name === '.' || name === '..' || !Module.FS.isFile(Module.FS.stat(path).mode)) continue;
      if (name === kTranscript) Module.FS.truncate(path, 0);
      else Module.FS.unlink(path);
    }
  }

  function showMessage(text) {
    message.textContent = text;
  }

  // The screen at 4:3 as large as the stage allows; its canvas is the frame enlarged by
  // whole multiples to at least the shown size in device pixels.
  function layout() {
    const box = stage.getBoundingClientRect();
    let width = box.width, height = (box.width * 3) / 4;
    if (height > box.height) {
      height = box.height;
      width = (height * 4) / 3;
    }
    width = Math.max(1, Math.floor(width));
    height = Math.max(1, Math.floor(height));
    screen.style.width = width + 'px';
    screen.style.height = height + 'px';
    const ratio = window.devicePixelRatio || 1;
    const size = [kWidth * Math.max(1, Math.ceil((width * ratio) / kWidth)),
                  kHeight * Math.max(1, Math.ceil((height * ratio) / kHeight))];
    if (size[0] !== shownSize[0] || size[1] !== shownSize[1]) screenPainter.resize(size);
    shownSize = size;
  }
  let shownSize = [0, 0];

  // The screen's painter: in a worker that owns the canvas, or on this thread (where the
  // browser offers no such worker, or refuses one: a page opened as a file).
  function startScreenWorker() {
    if (!window.Worker || !screen.transferControlToOffscreen) return null;
    try {
      return new Worker(siteFile('ruvo-screen.js'));
    } catch {
      return null;
    }
  }
  function paintScreen() {
    const worker = startScreenWorker();
    if (worker) {
      const canvas = screen.transferControlToOffscreen();
      worker.postMessage({canvas}, [canvas]);
      const reads = new Map();
      let nextRead = 1;
      worker.onmessage = ({data}) => {
        reads.get(data.read)(data.shown);
        reads.delete(data.read);
      };
      return {
        // The rectangle's bytes move to the worker, which owns them from then on.
        rect: (rect) => worker.postMessage({rect}, [rect[4]]),
        resize: (size) => worker.postMessage({size}),
        blink: (blink) => worker.postMessage({blink}, [blink[4]]),
        stopBlink: () => worker.postMessage({stopBlink: true}),
        read: () => new Promise((resolve) => {
          reads.set(nextRead, resolve);
          worker.postMessage({read: nextRead++});
        }),
      };
    }
    const painter = makeScreenPainter(screen);
    return {
      rect: (rect) => painter.rect(...rect),
      resize: (size) => painter.resize(...size),
      blink: (blink) => painter.blink(...blink),
      stopBlink: () => painter.stopBlink(),
      read: async () => painter.read(),
    };
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
  }

  // The player's own game: its seven files (any letter case) into the page's files, in a
  // folder named after their contents, so each game keeps its own saved games.
  async function openGame(fileList) {
    const files = new Map();
    for (const file of fileList) files.set(file.name.toUpperCase(), file);
    const name = files.get(kNameFile);
    const missing = kGameFiles.filter((name) => !files.has(name));
    if (missing.length) {
      showMessage('A game is the seven files ' + kGameFiles.join(', ') + '; missing: ' +
                  missing.join(', '));
      return;
    }
    const contents = await Promise.all(
        kGameFiles.map(async (name) => new Uint8Array(await files.get(name).arrayBuffer())));
    const folder = '/games/game-' + fingerprint(contents);
    Module.FS.mkdirTree(folder);
    kGameFiles.forEach((name, i) => Module.FS.writeFile(folder + '/' + name, contents[i]));
    if (name) {
      Module.FS.writeFile(folder + '/' + kNameFile, new Uint8Array(await name.arrayBuffer()));
    }
    showMessage('');
    page.openedGame = folder;
    page.wake();
  }

  // The folder that ?game=PATH names, beneath the page's own folder: {folder} (a URL ending
  // in '/'), or {refusal} in the player's words. Only a path of the page's own site is
  // taken: no address of another, none from the site's root, nothing that leads out of the
  // page's folder.
  function linkedFolder(linked, pageAddress) {
    const refused = (why) => ({refusal: 'The page cannot open the game "' + linked + '": ' + why +
                                        '. It opens a game folder beside it, such as ' +
                                        'index.html?game=games/my-game.'});
    if (/^[a-z][a-z0-9+.-]*:|^[\\/]/i.test(linked)) {
      return refused('that is not a path on this site');
    }
    if (/[\\?#]/.test(linked)) return refused('a path of folders holds no \\, ? or #');
    let depth = 0;
    for (const part of linked.split('/')) {
      let folderName = part;
      try {
        folderName = decodeURIComponent(part);
      } catch {
        return refused('that is not a path');
      }
      if (folderName === '..') --depth;
      else if (folderName !== '.' && folderName !== '') ++depth;
      if (depth < 0) return refused('that folder is not beside the page');
    }
    const here = new URL('.', pageAddress);
    const folder = new URL(linked.replace(/\/*$/, '/'), here);
    if (folder.origin !== here.origin || !folder.pathname.startsWith(here.pathname))
      return refused('that folder is not beside the page');
    return {folder};
  }

  // The game folder that the page's address names (?game=PATH: its seven files and its NAME,
  // if it has one), opened as the player's own files are. True when the address names none;
  // false when the game cannot be opened (the player is told why).
  async function openLinkedGame() {
    const linked = new URLSearchParams(location.search).get('game');
    if (linked === null) return true;
    const {folder, refusal} = linkedFolder(linked, location.href);
    if (refusal) {
      showMessage(refusal);
      return false;
    }
    const files = [];
    for (const name of [...kGameFiles, kNameFile]) {
      const response = await fetch(new URL(name, folder), {mode: 'same-origin'}).catch(() => null);
      if (response?.ok) {
        files.push(new File([await response.blob()], name));
      } else if (name !== kNameFile) {
        const answered = response?.status === 404 ? '' : ' (it answered ' + response?.status + ')';
        showMessage('The game "' + linked + '" cannot be opened: ' +
                    (response ? 'this site has no file ' + name + ' in its folder' + answered
                              : 'the site could not be reached for its file ' + name) + '.');
        return false;
      }
    }
    await openGame(files);
    return true;
  }

  // FNV-1a over the files' bytes, as 8 hex digits.
  function fingerprint(arrays) {
    let hash = 0x811c9dc5;
    for (const bytes of arrays) {
      for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
    }
    return hash.toString(16).padStart(8, '0');
  }

  function savedFiles() {
    if (!game.saves) return [];
    return Module.FS.readdir(game.saves)
        .filter((name) => name !== '.' && name !== '..')
        .filter((name) => Module.FS.isFile(Module.FS.stat(game.saves + '/' + name).mode));
  }

  // The game's name as the start of a file's name: what file names cannot hold left out.
  function fileName(title) {
    return title.replace(/[\\/:*?"<>|\x00-\x1f]+/g, ' ').trim() || 'ruvo';
  }

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function downloadTranscript() {
    if (!savedFiles().includes(kTranscript)) {
      showMessage('Nothing has been printed yet (the game prints with its printer command).');
      return;
    }
    download(fileName(game.title) + '-transcript.txt',
             Module.FS.readFile(game.saves + '/' + kTranscript), 'text/plain');
  }

  function downloadSaves() {
    const names = savedFiles().filter((name) => /\.gam$/i.test(name));  // the game's saves
    if (!names.length) {
      showMessage('There are no saved games yet.');
      return;
    }
    const entries = names.map((name) => ({name, bytes: Module.FS.readFile(game.saves + '/' + name)}));
    download(fileName(game.title) + '-saves.zip', ruvoZip.write(entries), 'application/zip');
  }

  // Saved games the player chose: .GAM files, or zips of them (as Download saves makes), into
  // the playing game's folder and the browser's storage.
  async function loadSaves(fileList) {
    if (!game.saves) {
      showMessage('Saved games can be loaded once a game is playing.');
      return;
    }
    const loaded = [], refused = [];
    const take = async (name, bytes) => {
      name = name.slice(name.lastIndexOf('/') + 1);
      const problem = savedGameProblem(name, bytes);
      if (problem) {
        refused.push(name + ' (' + problem + ')');
        return;
      }
      const key = storageKey(game.saves + '/' + name);
      try {
        await track(ruvoStorage.put(key, bytes));
      } catch (error) {
        refused.push(name + ' (not kept in this browser: ' + error.message + ')');
        return;
      }
      putFile(key, bytes, Date.now());
      loaded.push(name);
    };
    for (const file of fileList) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (!ruvoZip.isZip(bytes)) {
        await take(file.name, bytes);
        continue;
      }
      try {
        for (const entry of await ruvoZip.read(bytes, kLargestSave)) await take(entry.name, entry.bytes);
      } catch (error) {
        refused.push(file.name + ' (' + error.message + ')');
      }
    }
    const said = [];
    if (loaded.length) said.push('Loaded ' + loaded.join(', ') + ': the game\'s restore finds them.');
    if (refused.length) said.push('Not loaded: ' + refused.join(', ') + '.');
    showMessage(said.join(' ') || 'The zip holds no files.');
  }

  // Why the file cannot be one of the game's saved games; empty when it can.
  function savedGameProblem(name, bytes) {
    if (!/\.gam$/i.test(name)) return 'a saved game\'s name ends in .GAM';
    if (!/^[A-Za-z0-9_$~!#%&'(){}^@`-]{1,8}\.gam$/i.test(name))
      return 'not a name the game can give: at most 8 letters or digits before .GAM';
    if (bytes.length > kLargestSave) return 'too large to be a saved game';
    return '';
  }

  async function forgetGame() {
    if (!game.saves) return;
    const folder = storageKey(game.saves);
    if (!confirm('Forget the saved games and the transcript of ' + game.title + ' in this browser?'))
      return;
    try {
      await track(ruvoStorage.removeFolder(folder));
    } catch (error) {
      showMessage('The game could not be forgotten: ' + error.message + '.');
      return;
    }
    removeLocalFolder(game.saves);
    transcriptStored = 0;
    showMessage('This browser has forgotten the saved games of ' + game.title + '.');
  }

  // A button clicked or tapped gives the focus back, so that Enter and Space reach the game;
  // one pressed from the keyboard keeps it, for the next Tab.
  function button(id, action) {
    const element = document.getElementById(id);
    element.addEventListener('click', (event) => {
      if (event.detail > 0) element.blur();
      action();
    });
  }

  // A key or text for the game, through the program's own key translation.
  function toGame(call, text) {
    if (!Module[call]) return;  // the program is not running yet
    const pointer = Module.allocateUTF8(text);
    Module[call](pointer);
    Module._free(pointer);
  }

  // What the game's text field receives goes to the game at once (a word that an on-screen
  // keyboard composes, once it is complete); the field stays empty.
  function sendEntry() {
    const text = entry.value;
    entry.value = '';
    if (text) toGame('_ruvo_type_text', text);
  }
  entry.addEventListener('input', (event) => {
    if (!event.isComposing) sendEntry();
  });
  entry.addEventListener('compositionend', sendEntry);

  // The on-screen keys leave the focus where it is (the phone's keyboard stays up).
  for (const key of document.querySelectorAll('#keys button')) {
    key.addEventListener('pointerdown', (event) => event.preventDefault());
    key.addEventListener('mousedown', (event) => event.preventDefault());
    key.addEventListener('click', () => {
      sendEntry();
      toGame('_ruvo_press_key', key.dataset.key);
    });
  }

  // The text view: shown on touch screens unless the player hid it, hidden elsewhere unless
  // shown; its text size is the player's too. Both are kept for the next visit.
  const remembered = (name, fallback) => {
    try {
      return localStorage.getItem('ruvo-' + name) ?? fallback;
    } catch {
      return fallback;
    }
  };
  const remember = (name, value) => {
    try {
      localStorage.setItem('ruvo-' + name, value);
    } catch {
      // storage refused: the choice lasts for this visit
    }
  };
  const showText = document.getElementById('show-text');
  function setTextShown(shown) {
    document.body.classList.toggle('text-hidden', !shown);
    showText.setAttribute('aria-pressed', String(shown));
    if (shown) lines.scrollTop = lines.scrollHeight;
  }
  function useTouch() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    setTextShown(remembered('text', 'shown') === 'shown');
  }
  let textScale = Number(remembered('text-scale', '1')) || 1;
  function scaleText(factor) {
    textScale = Math.min(3, Math.max(0.75, Math.round(textScale * factor * 100) / 100));
    lines.style.setProperty('--text-scale', String(textScale));
    remember('text-scale', String(textScale));
  }
  scaleText(1);
  setTextShown(remembered('text', 'hidden') === 'shown');
  if (window.matchMedia('(pointer: coarse)').matches) useTouch();
  window.addEventListener('touchstart', useTouch, {capture: true, passive: true});
  button('show-text', () => {
    const shown = document.body.classList.contains('text-hidden');
    setTextShown(shown);
    remember('text', shown ? 'shown' : 'hidden');
  });
  button('smaller', () => scaleText(1 / 1.15));
  button('larger', () => scaleText(1.15));
  button('help-button', () => help.showModal());
  // PgUp and PgDn scroll the text view back and forth (shown first if hidden).
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'PageUp' && event.key !== 'PageDown') return;
    if (page.keyRoute() === 2) return;
    event.preventDefault();
    if (document.body.classList.contains('text-hidden')) setTextShown(true);
    const step = lines.clientHeight * 0.9;
    lines.scrollBy({top: event.key === 'PageUp' ? -step : step});
  });

  const picker = document.getElementById('files');
  button('open', () => picker.click());
  picker.addEventListener('change', () => {
    if (picker.files.length) openGame(picker.files);
    picker.value = '';
  });
  button('transcript', downloadTranscript);
  button('saves', downloadSaves);
  const savePicker = document.getElementById('save-files');
  button('load-saves', () => savePicker.click());
  savePicker.addEventListener('change', () => {
    if (savePicker.files.length) loadSaves([...savePicker.files]);
    savePicker.value = '';
  });
  button('forget', forgetGame);
  button('undo', () => Module._ruvo_undo(1));
  button('redo', () => Module._ruvo_undo(0));
  // A page being left or hidden keeps the moment it is at.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') storeMoment();
  });
  window.addEventListener('pagehide', storeMoment);
  button('fullscreen', toggleFullscreen);
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (event.dataTransfer.files.length) openGame(event.dataTransfer.files);
  });
  screen.addEventListener('contextmenu', (event) => event.preventDefault());
  // A tap that answers the title, "<MORE>" or a prompt is no click: the browser makes no
  // mouse events of it. Other taps are clicks (the menus).
  screen.addEventListener('touchend', (event) => {
    if (event.changedTouches.length === 1 && Module._ruvo_tap && Module._ruvo_tap()) {
      event.preventDefault();
    }
  }, {passive: false});
  // Browsers let a page make sound only after the player has done something on it.
  const startAudio = () => {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  };
  window.addEventListener('keydown', startAudio, true);
  window.addEventListener('mousedown', startAudio, true);
  // The screen fills what the stage has, which the text view and the window's size decide.
  new ResizeObserver(layout).observe(stage);
  document.addEventListener('fullscreenchange', layout);
  layout();
  // After the first visit the page plays without the network (sw.js); browsers keep no
  // service worker for a page opened from a file, nor where the page is not served securely.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('The page will not play without the network: ' + error.message);
    });
  }
  // Browsers load no WebAssembly into a page opened from a file: it must be served.
  page.openedAsFile = location.protocol === 'file:';
  if (page.openedAsFile) {
    showMessage('This page plays only when a web server serves it, not opened as a file: in ' +
                'its folder run  python3 -m http.server 8000  (or any static web server) and ' +
                'open http://localhost:8000/');
  }
  return page;
})();

// A file of the site by the name it has in the build, under the name this version of the
// page gives it (index.html's ruvoFiles).
function siteFile(name) {
  return (typeof ruvoFiles === 'object' && ruvoFiles[name]) || name;
}

var Module = {
  ruvoPage,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  locateFile: siteFile,
  onAbort: (what) => ruvoPage.openedAsFile || ruvoPage.showMessage('ruvo stopped: ' + what),
};
