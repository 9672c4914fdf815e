// A picture the program draws (window::Plot as web_plot_encoding.h
// lays it out): a canvas at the screen's device pixels, drawn again when
// they change (a zoom, another screen). What it paints, in which colours and
// dashes and in which order, comes with the picture; only the device pixels
// are decided here.

/* exported LctunePicture */

// The shapes' kinds, as web_plot_encoding.h numbers them.
const kLctuneShapeKinds = ['fill', 'lines', 'polyline'];

// Paints a picture's shapes in window pixels on a canvas of `scale` device
// pixels to the pixel.
class LctunePainter {
  constructor(g, scale) {
    this.g = g;
    this.scale = scale;
  }

  static colour(rgb) {
    return `rgb(${rgb >> 16},${(rgb >> 8) & 255},${rgb & 255})`;
  }

  // A line along the pixel grid covers whole device pixels: its middle on a
  // pixel's centre where it is an odd number of them wide.
  snap(v, lineWidth) {
    const scale = this.scale;
    const odd = Math.max(1, Math.round(lineWidth * scale)) % 2 ? 0.5 : 0;
    return (Math.round(v * scale - odd) + odd) / scale;
  }

  whole(v) {
    return Math.round(v * this.scale) / this.scale;
  }

  shape(s) {
    if (s.kind === 'fill') {
      this.fill(s.rect, s.colour);
    } else if (s.kind === 'lines') {
      this.lines(s.segments, s.colour);
    } else {
      this.polyline(s);
    }
  }

  fill(r, rgb) {
    const g = this.g;
    g.fillStyle = LctunePainter.colour(rgb);
    const [left, top] = [this.whole(r[0]), this.whole(r[1])];
    g.fillRect(left, top, this.whole(r[2]) - left, this.whole(r[3]) - top);
  }

  // One window pixel wide, square-ended so that corners join: a line along
  // an axis has its ends on pixel centres as well, and so stops at a whole
  // device pixel.
  lines(segments, rgb) {
    const g = this.g;
    g.strokeStyle = LctunePainter.colour(rgb);
    g.lineWidth = 1;
    g.lineCap = 'square';
    g.setLineDash([]);
    g.beginPath();
    // An index, not for-of: Emscripten's minifier drops this loop's variable.
    for (let i = 0; i < segments.length; i++) {
      const [x1, y1, x2, y2] = segments[i];
      if (x1 === x2 || y1 === y2) {
        g.moveTo(this.snap(x1, 1), this.snap(y1, 1));
        g.lineTo(this.snap(x2, 1), this.snap(y2, 1));
      } else {
        g.moveTo(x1, y1);
        g.lineTo(x2, y2);
      }
    }
    g.stroke();
  }

  polyline(line) {
    const g = this.g;
    g.strokeStyle = LctunePainter.colour(line.colour);
    g.lineWidth = line.width;
    g.lineCap = 'butt';
    g.lineJoin = 'round';
    g.setLineDash(line.dash.on > 0 ? [line.dash.on, line.dash.off] : []);
    g.beginPath();
    for (let i = 0; i < line.points.length; i += 2) {
      g[i ? 'lineTo' : 'moveTo'](line.points[i], line.points[i + 1]);
    }
    g.stroke();
  }

  // In the canvas' font (the window's), at the picture's own size.
  texts(plot, fontFamily) {
    const g = this.g;
    g.font = `${plot.fontPixels}px ${fontFamily}`;
    g.textBaseline = 'alphabetic';
    for (const t of plot.texts) {
      g.fillStyle = LctunePainter.colour(t.colour);
      g.textAlign = ['left', 'center', 'right'][t.anchor];
      g.save();
      g.translate(t.x, t.y);
      if (t.vertical) g.rotate(-Math.PI / 2);
      g.fillText(t.text, 0, 0);
      g.restore();
    }
  }
}

class LctunePicture {
  constructor(canvas, signal) {
    this.canvas = canvas;
    this.scale = 0;  // device pixels to the pixel, as last drawn
    // A zoom resizes the page; an emulated scale does only that.
    window.addEventListener('resize', () => {
      if ((window.devicePixelRatio || 1) !== this.scale) this.draw();
    }, {signal});
    this.alternative = document.getElementById(`${canvas.id}-text`);
    this.plot = null;  // the last drawing, as decode() reads it
    this.draws = 0;
    this.pending = false;  // given while its window was hidden, not drawn yet
    this.media = null;
  }

  // The numbers and strings of web_plot_encoding.h, in its order.
  static decode(numbers, strings) {
    let at = 0;
    const read = {
      next: () => numbers[at++],
      take: (n) => {
        const out = numbers.slice(at, at + n);
        at += n;
        return out;
      }
    };
    const [width, height, fontPixels, background] = read.take(4);
    const shapes = Array.from({length: read.next()}, () => LctunePicture.decodeShape(read));
    const words = strings.split('\n');
    shapes.forEach((shape, i) => {
      shape.part = words[i];
    });
    const texts = Array.from({length: read.next()}, (_, i) => {
      const [x, y, anchor, vertical, colour] = read.take(5);
      return {text: words[shapes.length + i], x, y, anchor, vertical: Boolean(vertical), colour};
    });
    return {width, height, fontPixels, background, shapes, texts};
  }

  static decodeShape(read) {
    const [kind, colour] = read.take(2);
    const shape = {kind: kLctuneShapeKinds[kind], colour};
    if (shape.kind === 'fill') {
      shape.rect = read.take(4);
    } else if (shape.kind === 'lines') {
      shape.segments = Array.from({length: read.next()}, () => read.take(4));
    } else {
      const [width, on, off, n] = read.take(4);
      Object.assign(shape, {width, dash: {on, off}, points: read.take(2 * n)});
    }
    return shape;
  }

  // A picture given while its window is hidden (made ahead) is drawn in a
  // moment the page has to spare, or as the window shows, whichever is first.
  set(numbers, strings, alternative) {
    this.plot = LctunePicture.decode(numbers, strings);
    if (this.alternative) this.alternative.textContent = alternative;
    this.draws++;
    if (!this.canvas.closest('[hidden]')) {
      this.pending = false;
      this.draw();
    } else if (!this.pending) {
      this.pending = true;
      const idle = window.requestIdleCallback || ((f) => setTimeout(f, 50));
      idle(() => this.drawPending(), {timeout: 3000});
    }
  }

  drawPending() {
    if (!this.pending) return;
    this.pending = false;
    this.draw();
  }

  // The background, then the shapes in order, then the texts on top.
  draw() {
    const plot = this.plot;
    const canvas = this.canvas;
    if (!plot) return;
    const scale = this.scale = window.devicePixelRatio || 1;
    const width = Math.round(plot.width * scale);
    const height = Math.round(plot.height * scale);
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const g = canvas.getContext('2d');
    if (!g) return;
    g.setTransform(scale, 0, 0, scale, 0, 0);
    const painter = new LctunePainter(g, scale);
    painter.fill([0, 0, plot.width, plot.height], plot.background);
    for (let i = 0; i < plot.shapes.length; i++) painter.shape(plot.shapes[i]);
    painter.texts(plot, getComputedStyle(canvas).fontFamily);
    this.redrawAt(scale);
  }

  // Drawn again at the next scale.
  redrawAt(scale) {
    if (this.media) this.media.removeEventListener('change', this.redraw);
    this.redraw = () => this.draw();
    this.media = matchMedia(`(resolution: ${scale}dppx)`);
    this.media.addEventListener('change', this.redraw);
  }
}
