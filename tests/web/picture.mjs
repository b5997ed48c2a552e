// What the browser test reads from its screenshots: Chromium's PNG pictures decoded (8-bit RGB
// or RGBA, not interlaced), and measures of how much a picture or a region of it shows.
import zlib from 'node:zlib';

// { width, height, rgba } of a PNG picture.
export function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const colour = body[9];
      if (body[8] !== 8 || (colour !== 2 && colour !== 6) || body[12] !== 0)
        throw new Error('a PNG picture of a kind the test does not read');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + x] = value & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; i++)
    for (let c = 0; c < channels; c++) rgba[i * 4 + c] = rows[i * channels + c];
  return { width, height, rgba };
}

// The pixels of a region given as fractions of the picture [x, y, width, height], y down.
function* regionPixels(picture, region) {
  const [fx, fy, fw, fh] = region;
  const x0 = Math.round(fx * picture.width), y0 = Math.round(fy * picture.height);
  const x1 = Math.min(picture.width, x0 + Math.round(fw * picture.width));
  const y1 = Math.min(picture.height, y0 + Math.round(fh * picture.height));
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) yield (y * picture.width + x) * 4;
}

// How many distinct colours (at 4 bits a channel) and how far the brightness spreads (its
// standard deviation, 0 … 255) in a region of the picture (the whole picture by default).
export function pictureStats(picture, region = [0, 0, 1, 1]) {
  const px = picture.rgba;
  const colours = new Set();
  let sum = 0, sum2 = 0, n = 0;
  for (const i of regionPixels(picture, region)) {
    colours.add(((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4));
    const l = 0.2126 * px[i] + 0.7152 * px[i + 1] + 0.0722 * px[i + 2];
    sum += l;
    sum2 += l * l;
    n++;
  }
  const mean = sum / Math.max(n, 1);
  return { colours: colours.size, spread: Math.sqrt(Math.max(0, sum2 / Math.max(n, 1) - mean * mean)) };
}

// The share of a region's pixels that differ clearly between two pictures of one size.
export function pictureChange(a, b, region) {
  let changed = 0, n = 0;
  for (const i of regionPixels(a, region)) {
    const d = Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) +
              Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
    if (d > 60) changed++;
    n++;
  }
  return changed / Math.max(n, 1);
}
