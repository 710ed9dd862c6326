// The browser's storage of the page: one IndexedDB record for each saved file of each game,
// written when the game writes it, so that a tab never writes back what another tab wrote.
// Records are keyed by the file's path beneath the page's folder of saved files
// ("demo/mid.GAM"). A connection the browser closes (site data cleared) is opened again for
// the next write; a write that still fails rejects with a sentence for the player.
// Every tab of the page hears of the files another tab stored (a BroadcastChannel).
'use strict';

const ruvoStorage = (() => {
  const kDatabase = 'ruvo';
  const kFiles = 'files';  // key: 'folder/NAME'; value: {bytes: Uint8Array, modified: ms}
  const channel = window.BroadcastChannel ? new BroadcastChannel('ruvo-files') : null;
  let opening = null;  // the promise of the open database

  function open() {
    if (opening) return opening;
    opening = new Promise((resolve, reject) => {
      if (!window.indexedDB) {
        reject(new Error('this browser keeps no storage for the page'));
        return;
      }
      const request = indexedDB.open(kDatabase, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(kFiles);
      request.onsuccess = () => {
        const db = request.result;
        // The browser closed it (site data cleared), or a newer page wants to change it.
        db.onclose = () => forget(db);
        db.onversionchange = () => {
          db.close();
          forget(db);
        };
        resolve(db);
      };
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('another tab of the page holds the storage'));
    });
    opening.catch(() => {
      opening = null;
    });
    return opening;
  }

  function forget(db) {
    opening?.then((open) => {
      if (open === db) opening = null;
    });
  }

  // Runs `work(store)` in one transaction; resolves with the value of its last request once
  // the transaction is complete. A connection found closing is opened again once.
  async function transact(mode, work, again = true) {
    const db = await open();
    let transaction;
    try {
      transaction = db.transaction(kFiles, mode);
    } catch (error) {
      if (error.name !== 'InvalidStateError' || !again) throw error;
      opening = null;
      return transact(mode, work, false);
    }
    return new Promise((resolve, reject) => {
      let result;
      const request = work(transaction.objectStore(kFiles));
      if (request) request.onsuccess = () => (result = request.result);
      transaction.oncomplete = () => resolve(result);
      transaction.onabort = transaction.onerror = () =>
        reject(transaction.error || new Error('the write was abandoned'));
    });
  }

  // The reason of a failed write in a player's words.
  function reason(error) {
    if (error?.name === 'QuotaExceededError') return 'the browser\'s storage for this page is full';
    if (error?.name === 'InvalidStateError') return 'the browser closed the page\'s storage';
    return error?.message || String(error);
  }

  let persistAsked = false;

  const storage = {
    // Every stored file: [{key, bytes, modified}].
    readAll() {
      return storage.readBeneath('');
    },

    // Stores one file; `share`: the other tabs are told of it. Rejects with an Error whose
    // message says why in a player's words.
    async put(key, bytes, share = true) {
      const modified = Date.now();
      try {
        await transact('readwrite', (store) => store.put({bytes, modified}, key));
      } catch (error) {
        throw new Error(reason(error));
      }
      if (share) channel?.postMessage({key, bytes, modified});
      // The first file kept asks the browser to keep the page's storage under pressure.
      if (!persistAsked && navigator.storage?.persist) {
        persistAsked = true;
        navigator.storage.persist().catch(() => {});
      }
    },

    // Every stored file whose key begins with `prefix`: [{key, bytes, modified}].
    async readBeneath(prefix) {
      const records = [];
      await transact('readonly', (store) => {
        const request = store.openCursor(IDBKeyRange.bound(prefix, prefix + '\uffff'));
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return;
          records.push({key: cursor.key, ...cursor.value});
          cursor.continue();
        };
      });
      return records;
    },

    async remove(key) {
      try {
        await transact('readwrite', (store) => store.delete(key));
      } catch (error) {
        throw new Error(reason(error));
      }
    },

    // Removes every file beneath `folder` ("demo"); the other tabs are told.
    async removeFolder(folder) {
      const range = IDBKeyRange.bound(folder + '/', folder + '/\uffff');
      try {
        await transact('readwrite', (store) => store.delete(range));
      } catch (error) {
        throw new Error(reason(error));
      }
      channel?.postMessage({removedFolder: folder});
    },

    // Calls listener({key, bytes, modified}) or listener({removedFolder}) for what other tabs
    // stored or removed.
    listen(listener) {
      if (channel) channel.onmessage = (event) => listener(event.data);
    },
  };
  return storage;
})();
