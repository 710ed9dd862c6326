// Zip archives of the page's files: written stored (no compression), read stored or deflated
// (the browser's DecompressionStream), every entry's size and CRC-32 checked.
'use strict';

const ruvoZip = (() => {
  const kLocal = 0x04034b50, kCentral = 0x02014b50, kEnd = 0x06054b50;
  const kStored = 0, kDeflated = 8;
  const kMostEntries = 1000;

  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // Little-endian fields of [width, value] as bytes.
  function record(fields) {
    const bytes = new Uint8Array(fields.reduce((size, [width]) => size + width, 0));
    const view = new DataView(bytes.buffer);
    let at = 0;
    for (const [width, value] of fields) {
      if (width === 2) view.setUint16(at, value, true);
      else view.setUint32(at, value, true);
      at += width;
    }
    return bytes;
  }

  // A Blob of the archive of entries [{name, bytes}].
  function write(entries) {
    const parts = [], directory = [];
    let offset = 0;
    for (const {name, bytes} of entries) {
      const nameBytes = new TextEncoder().encode(name);
      const crc = crc32(bytes);
      const common = [[2, 20], [2, 0], [2, kStored], [2, 0], [2, 0x21], [4, crc],
                      [4, bytes.length], [4, bytes.length], [2, nameBytes.length], [2, 0]];
      const local = record([[4, kLocal], ...common]);
      parts.push(local, nameBytes, bytes);
      directory.push(record([[4, kCentral], [2, 20], ...common, [2, 0], [2, 0], [2, 0],
                             [4, 0], [4, offset]]),
                     nameBytes);
      offset += local.length + nameBytes.length + bytes.length;
    }
    const directorySize = directory.reduce((size, part) => size + part.length, 0);
    const end = record([[4, kEnd], [2, 0], [2, 0], [2, entries.length], [2, entries.length],
                        [4, directorySize], [4, offset], [2, 0]]);
    return new Blob([...parts, ...directory, end]);
  }

  function isZip(bytes) {
    return bytes.length >= 4 && new DataView(bytes.buffer, bytes.byteOffset).getUint32(0, true) ===
                                    kLocal;
  }

  // The deflated bytes unpacked, or null when they unpack to more than `size` bytes (the
  // stream is abandoned there) or are not deflated data.
  async function inflate(bytes, size) {
    if (!window.DecompressionStream) throw new Error('this browser cannot unpack compressed zips');
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const reader = stream.getReader();
    const unpacked = new Uint8Array(size);
    let length = 0;
    try {
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        if (length + value.length > size) {
          reader.cancel().catch(() => {});
          return null;
        }
        unpacked.set(value, length);
        length += value.length;
      }
    } catch {
      return null;
    }
    return length === size ? unpacked : null;
  }

  // The entries [{name, bytes}] of the archive's files (folders left out), each of at most
  // `largest` bytes; rejects with a sentence saying what is wrong with it.
  async function read(bytes, largest) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const damaged = (what) => new Error('the zip is damaged (' + what + ')');
    let end = -1;
    for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 0xffff); --at) {
      if (view.getUint32(at, true) === kEnd) {
        end = at;
        break;
      }
    }
    if (end < 0) throw damaged('no end record');
    const count = view.getUint16(end + 10, true);
    if (count > kMostEntries) throw new Error('the zip holds more than ' + kMostEntries + ' files');
    let at = view.getUint32(end + 16, true);
    const entries = [];
    for (let n = 0; n < count; ++n) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== kCentral)
        throw damaged('its directory');
      const method = view.getUint16(at + 10, true);
      const crc = view.getUint32(at + 16, true);
      const packed = view.getUint32(at + 20, true), size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const skip = view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + nameLength + skip;
      if (name.endsWith('/')) continue;
      if (local + 30 > bytes.length || view.getUint32(local, true) !== kLocal)
        throw damaged(name);
      const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      if (start + packed > bytes.length) throw damaged(name + ' is cut short');
      const data = bytes.subarray(start, start + packed);
      if (method !== kStored && method !== kDeflated)
        throw new Error('the zip packs ' + name + ' in a way the page cannot unpack');
      if (size > largest) throw new Error(name + ' in the zip is too large');
      const unpacked = method === kStored ? data : await inflate(data, size);
      if (!unpacked || unpacked.length !== size || crc32(unpacked) !== crc) throw damaged(name);
      entries.push({name, bytes: unpacked});
    }
    return entries;
  }

  return {write, read, isZip};
})();
