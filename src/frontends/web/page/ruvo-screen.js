// The page's screen: the frame's changed rectangles drawn onto the screen's canvas, enlarged
// by whole multiples (the browser's smooth scaling to the shown size then only blends the
// seams, so pixels stay sharp). It runs in a worker where the browser can hand the canvas to
// one, so that drawing keeps off the page's main thread; elsewhere the page runs it itself.
// While the program sleeps, it blinks the program's cursor by itself.
'use strict';

function makeScreenPainter(canvas) {
  const kWidth = 640, kHeight = 350;
  const context = canvas.getContext('2d');
  const frame = new Uint32Array(kWidth * kHeight);  // RGBA pixels as the game shows them

  // The blink under way: its rectangle, the bytes it does not show now (swapped with the
  // frame's at each turn), whether it shows them in place of the program's, and its timer.
  let blinking = null;

  // The frame's rectangle onto the canvas: each enlarged line is made once and copied down.
  function draw(x, y, width, height) {
    const across = canvas.width / kWidth, down = canvas.height / kHeight;
    const out = new ImageData(width * across, height * down);
    const words = new Uint32Array(out.data.buffer);
    const line = width * across;
    for (let row = 0; row < height; ++row) {
      let at = row * down * line;
      const first = at;
      const source = (y + row) * kWidth + x;
      for (let column = 0; column < width; ++column) {
        words.fill(frame[source + column], at, at + across);
        at += across;
      }
      for (let copy = 1; copy < down; ++copy) words.copyWithin(first + copy * line, first, first + line);
    }
    context.putImageData(out, x * across, y * down);
  }

  // The frame's rectangle and `pixels` (its size, line after line) trade places.
  function swap(x, y, width, height, pixels) {
    for (let row = 0; row < height; ++row) {
      const at = (y + row) * kWidth + x;
      const held = frame.slice(at, at + width);
      frame.set(pixels.subarray(row * width, (row + 1) * width), at);
      pixels.set(held, row * width);
    }
    draw(x, y, width, height);
  }

  function turn() {
    const {x, y, width, height, pixels} = blinking;
    swap(x, y, width, height, pixels);
    blinking.turned = !blinking.turned;
  }

  // The program's frame again, as it presented it.
  function stopBlink() {
    if (!blinking) return;
    clearInterval(blinking.timer);
    if (blinking.turned) turn();
    blinking = null;
  }

  return {
    // A rectangle of the frame: `pixels` holds its RGBA bytes, line after line.
    rect(x, y, width, height, pixels) {
      stopBlink();
      const source = new Uint32Array(pixels);
      for (let row = 0; row < height; ++row) {
        frame.set(source.subarray(row * width, (row + 1) * width), (y + row) * kWidth + x);
      }
      draw(x, y, width, height);
    },
    // The canvas at another size (whole multiples of the frame's).
    resize(width, height) {
      canvas.width = width;
      canvas.height = height;
      draw(0, 0, kWidth, kHeight);
    },
    // The rectangle shows `pixels` (its RGBA bytes) and what it shows now in turn, each for
    // `ms`, until stopBlink() or the next rectangle.
    blink(x, y, width, height, pixels, ms) {
      stopBlink();
      blinking = {x, y, width, height, pixels: new Uint32Array(pixels), turned: false};
      blinking.timer = setInterval(turn, ms);
    },
    stopBlink,
    // The frame as shown, and the canvas, for the page's tests.
    read() {
      const {width, height} = canvas;
      return {frame: new Uint8ClampedArray(frame.buffer.slice(0)), width, height,
              data: context.getImageData(0, 0, width, height).data};
    },
  };
}

if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
  let painter = null;
  self.onmessage = ({data}) => {
    if (data.canvas) painter = makeScreenPainter(data.canvas);
    else if (data.rect) painter.rect(...data.rect);
    else if (data.size) painter.resize(...data.size);
    else if (data.blink) painter.blink(...data.blink);
    else if (data.stopBlink) painter.stopBlink();
    else if (data.read) self.postMessage({read: data.read, shown: painter.read()});
  };
}
