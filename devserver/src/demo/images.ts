import { deflateSync } from "node:zlib";

// Pictures for the demo data, made in code so the repository carries no binary files.

type Rgba = readonly [number, number, number, number];
type Shape = (x: number, y: number) => boolean;

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes: Buffer): number {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff]! ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type: string, data: Buffer): Buffer {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

/** Encodes 8-bit RGBA pixels (row by row) as a PNG file. */
export function encodePng(width: number, height: number, rgba: Uint8Array): Buffer {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 6; // colour type: RGBA
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) {
    raw[y * (width * 4 + 1)] = 0; // filter: none
    Buffer.from(rgba.buffer, rgba.byteOffset + y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", ihdr),
    chunk("IDAT", deflateSync(raw)),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

/** Paints shapes given as inside-tests on a unit square, with 4×4 supersampling for smooth edges. */
class Raster {
  readonly pixels: Uint8Array;
  constructor(readonly size: number) {
    this.pixels = new Uint8Array(size * size * 4);
  }

  fill(shape: Shape, colour: Rgba): this {
    const { size } = this;
    for (let py = 0; py < size; py++) {
      for (let px = 0; px < size; px++) {
        let hits = 0;
        for (let sy = 0; sy < 4; sy++) {
          for (let sx = 0; sx < 4; sx++) {
            if (shape((px + (sx + 0.5) / 4) / size, (py + (sy + 0.5) / 4) / size)) hits++;
          }
        }
        if (hits) this.blend(px, py, colour, (hits / 16) * (colour[3] / 255));
      }
    }
    return this;
  }

  private blend(px: number, py: number, colour: Rgba, alpha: number): void {
    const i = (py * this.size + px) * 4;
    const p = this.pixels;
    const under = p[i + 3]! / 255;
    const out = alpha + under * (1 - alpha);
    for (let c = 0; c < 3; c++) {
      p[i + c] = Math.round((colour[c]! * alpha + p[i + c]! * under * (1 - alpha)) / (out || 1));
    }
    p[i + 3] = Math.round(out * 255);
  }

  png(): Buffer {
    return encodePng(this.size, this.size, this.pixels);
  }
}

const circle = (cx: number, cy: number, r: number): Shape => (x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
const ellipse = (cx: number, cy: number, rx: number, ry: number): Shape => (x, y) =>
  ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1;
const rect = (x0: number, y0: number, x1: number, y1: number): Shape => (x, y) => x >= x0 && x <= x1 && y >= y0 && y <= y1;
const and = (a: Shape, b: Shape): Shape => (x, y) => a(x, y) && b(x, y);

function polygon(points: [number, number][]): Shape {
  return (x, y) => {
    let inside = false;
    for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
      const [xi, yi] = points[i]!;
      const [xj, yj] = points[j]!;
      if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
}

function star(cx: number, cy: number, outer: number, inner: number): Shape {
  const points: [number, number][] = [];
  for (let i = 0; i < 10; i++) {
    const r = i % 2 === 0 ? outer : inner;
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    points.push([cx + r * Math.cos(a), cy + r * Math.sin(a)]);
  }
  return polygon(points);
}

const BACKGROUND: Rgba = [226, 232, 240, 255];
const FOREGROUND: Rgba = [148, 163, 184, 255];
const WHITE: Rgba = [255, 255, 255, 255];

function person(tint: Rgba): Buffer {
  const frame = circle(0.5, 0.5, 0.5);
  return new Raster(128)
    .fill(frame, BACKGROUND)
    .fill(circle(0.5, 0.38, 0.17), tint)
    .fill(and(frame, ellipse(0.5, 0.98, 0.34, 0.36)), tint)
    .png();
}

const SHIELD = polygon([
  [0.2, 0.14],
  [0.8, 0.14],
  [0.8, 0.5],
  [0.66, 0.74],
  [0.5, 0.88],
  [0.34, 0.74],
  [0.2, 0.5],
]);

/** The stock pictures a client shows as "no picture set" (it recognises them by name). */
export function defaultPictures(): Record<string, Buffer> {
  const team = new Raster(128).fill(SHIELD, FOREGROUND).fill(rect(0.46, 0.24, 0.54, 0.72), WHITE).png();
  const league = new Raster(128).fill(circle(0.5, 0.5, 0.48), BACKGROUND).fill(star(0.5, 0.53, 0.36, 0.15), FOREGROUND).png();
  const edition = new Raster(128)
    .fill(rect(0.16, 0.2, 0.84, 0.84), FOREGROUND)
    .fill(rect(0.22, 0.36, 0.78, 0.78), WHITE)
    .fill(rect(0.3, 0.12, 0.36, 0.26), FOREGROUND)
    .fill(rect(0.64, 0.12, 0.7, 0.26), FOREGROUND)
    .png();
  const match = new Raster(128)
    .fill(circle(0.5, 0.5, 0.42), FOREGROUND)
    .fill(and(circle(0.5, 0.5, 0.36), (x) => Math.abs(x - 0.5) > 0.04), WHITE)
    .png();
  const avatar = person(FOREGROUND);
  return {
    "default_avatar.png": avatar,
    "defaults/default-avatar.png": avatar,
    "defaults/default-male.png": person([100, 116, 139, 255]),
    "defaults/default-female.png": person([148, 130, 170, 255]),
    "defaults/default-team.png": team,
    "defaults/default-team-logo.png": team,
    "defaults/default-league-logo.png": league,
    "defaults/default-edition-logo.png": edition,
    "defaults/default-match-logo.png": match,
  };
}

function escapeXml(text: string): string {
  return text.replace(/[<>&"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

/** Up to three initials, one per word. */
export function initials(name: string, max = 3): string {
  return name
    .split(/\s+/)
    .filter((w) => /^\p{L}/u.test(w))
    .slice(0, max)
    .map((w) => w[0]!.toUpperCase())
    .join("");
}

/** A team crest: a two-colour shield with the club's initials. */
export function teamLogoSvg(name: string, primary: string, secondary: string): Buffer {
  const text = escapeXml(initials(name));
  return Buffer.from(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">
  <path d="M40 28h176v100c0 50-40 86-88 104C80 214 40 178 40 128z" fill="${primary}"/>
  <path d="M128 28h88v100c0 50-40 86-88 104z" fill="${secondary}" opacity="0.35"/>
  <text x="128" y="140" font-family="DejaVu Sans, Arial, sans-serif" font-size="${text.length > 2 ? 56 : 72}" font-weight="700" fill="#ffffff" text-anchor="middle">${text}</text>
</svg>
`);
}

/** A competition mark: a ring with a star and a short label. */
export function leagueLogoSvg(label: string, colour: string): Buffer {
  const text = escapeXml(label);
  return Buffer.from(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">
  <circle cx="128" cy="128" r="116" fill="${colour}"/>
  <circle cx="128" cy="128" r="96" fill="none" stroke="#ffffff" stroke-width="6"/>
  <path d="M128 52l14 30 33 4-24 22 6 33-29-16-29 16 6-33-24-22 33-4z" fill="#ffffff"/>
  <text x="128" y="196" font-family="DejaVu Sans, Arial, sans-serif" font-size="34" font-weight="700" fill="#ffffff" text-anchor="middle">${text}</text>
</svg>
`);
}

/** A portrait placeholder with the person's initials on a colour of their own. */
export function avatarSvg(firstName: string, lastName: string, colour: string): Buffer {
  const text = escapeXml(initials(`${firstName} ${lastName}`, 2));
  return Buffer.from(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">
  <rect width="128" height="128" fill="${colour}"/>
  <text x="64" y="80" font-family="DejaVu Sans, Arial, sans-serif" font-size="48" font-weight="700" fill="#ffffff" text-anchor="middle">${text}</text>
</svg>
`);
}
