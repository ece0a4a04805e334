/**
 * A tiny but real H.264 / MP4 clip for the demo match, written without any encoder: every second
 * starts with a key frame of uncompressed (I_PCM) macroblocks showing the second's number on its
 * own colour, and the frames in between repeat it (all macroblocks skipped). Players can seek to
 * each key frame, which makes the clip useful for checking seeks and byte-range playback.
 */

const VIDEO_WIDTH = 160;
const VIDEO_HEIGHT = 90;
const VIDEO_FPS = 10;
const VIDEO_SECONDS = 5;

const MB_COLS = VIDEO_WIDTH / 16;
const MB_ROWS = Math.ceil(VIDEO_HEIGHT / 16);
const CODED_HEIGHT = MB_ROWS * 16;
const LOG2_MAX_FRAME_NUM = 8;

class BitWriter {
  private bytes: number[] = [];
  private current = 0;
  private count = 0;

  bit(value: number): void {
    this.current = (this.current << 1) | (value & 1);
    if (++this.count === 8) {
      this.bytes.push(this.current);
      this.current = 0;
      this.count = 0;
    }
  }

  bits(value: number, width: number): void {
    for (let i = width - 1; i >= 0; i--) this.bit((value >>> i) & 1);
  }

  /** Exp-Golomb, unsigned. */
  ue(value: number): void {
    const coded = value + 1;
    const width = 32 - Math.clz32(coded);
    this.bits(0, width - 1);
    this.bits(coded, width);
  }

  /** Exp-Golomb, signed. */
  se(value: number): void {
    this.ue(value <= 0 ? -2 * value : 2 * value - 1);
  }

  alignZero(): void {
    while (this.count !== 0) this.bit(0);
  }

  byte(value: number): void {
    this.bits(value, 8);
  }

  /** The stop bit and zero padding that close every NAL payload. */
  trailing(): Buffer {
    this.bit(1);
    this.alignZero();
    return Buffer.from(this.bytes);
  }
}

/** A NAL unit with its header, with emulation prevention applied to the payload. */
function nal(refIdc: number, type: number, rbsp: Buffer): Buffer {
  const out: number[] = [(refIdc << 5) | type];
  let zeros = 0;
  for (const byte of rbsp) {
    if (zeros >= 2 && byte <= 3) {
      out.push(3);
      zeros = 0;
    }
    out.push(byte);
    zeros = byte === 0 ? zeros + 1 : 0;
  }
  return Buffer.from(out);
}

function sps(): Buffer {
  const w = new BitWriter();
  w.byte(66); // Baseline profile
  w.byte(0xc0); // constrained baseline
  w.byte(30); // level 3.0
  w.ue(0); // seq_parameter_set_id
  w.ue(LOG2_MAX_FRAME_NUM - 4);
  w.ue(2); // picture order follows decoding order
  w.ue(1); // max_num_ref_frames
  w.bit(0); // gaps_in_frame_num_value_allowed_flag
  w.ue(MB_COLS - 1);
  w.ue(MB_ROWS - 1);
  w.bit(1); // frame_mbs_only_flag
  w.bit(1); // direct_8x8_inference_flag
  const crop = (CODED_HEIGHT - VIDEO_HEIGHT) / 2;
  w.bit(crop > 0 ? 1 : 0);
  if (crop > 0) {
    w.ue(0);
    w.ue(0);
    w.ue(0);
    w.ue(crop);
  }
  w.bit(0); // vui_parameters_present_flag
  return nal(3, 7, w.trailing());
}

function pps(): Buffer {
  const w = new BitWriter();
  w.ue(0); // pic_parameter_set_id
  w.ue(0); // seq_parameter_set_id
  w.bit(0); // CAVLC
  w.bit(0); // bottom_field_pic_order_in_frame_present_flag
  w.ue(0); // one slice group
  w.ue(0); // num_ref_idx_l0_default_active_minus1
  w.ue(0); // num_ref_idx_l1_default_active_minus1
  w.bit(0); // weighted_pred_flag
  w.bits(0, 2); // weighted_bipred_idc
  w.se(0); // pic_init_qp_minus26
  w.se(0); // pic_init_qs_minus26
  w.se(0); // chroma_qp_index_offset
  w.bit(0); // deblocking_filter_control_present_flag
  w.bit(0); // constrained_intra_pred_flag
  w.bit(0); // redundant_pic_cnt_present_flag
  return nal(3, 8, w.trailing());
}

// 5×7 glyphs of the digits, one row per string.
const DIGITS: Record<number, string[]> = {
  1: ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
  2: ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
  3: ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
  4: ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
  5: ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
  6: ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
  7: ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
  8: ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
  9: ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
};

/** Background colours (Y, Cb, Cr) of the seconds, in turn. */
const PALETTE: [number, number, number][] = [
  [81, 90, 240], // red
  [145, 54, 34], // green
  [41, 240, 110], // blue
  [210, 16, 146], // yellow
  [106, 202, 222], // magenta
];

/** The luma of a key frame: a flat field with the digit drawn large in white. */
function keyFrame(second: number): Buffer {
  const [bgY, cb, cr] = PALETTE[(second - 1) % PALETTE.length]!;
  const glyph = DIGITS[((second - 1) % 9) + 1]!;
  const scale = 10;
  const left = Math.floor((VIDEO_WIDTH - 5 * scale) / 2);
  const top = Math.floor((VIDEO_HEIGHT - 7 * scale) / 2);
  const luma = (x: number, y: number) => {
    const gx = Math.floor((x - left) / scale);
    const gy = Math.floor((y - top) / scale);
    return gx >= 0 && gx < 5 && gy >= 0 && gy < 7 && glyph[gy]![gx] === "1" ? 235 : bgY;
  };
  const w = new BitWriter();
  w.ue(0); // first_mb_in_slice
  w.ue(7); // I slice, all slices of the picture I
  w.ue(0); // pic_parameter_set_id
  w.bits(0, LOG2_MAX_FRAME_NUM); // frame_num
  w.ue(second % 2); // idr_pic_id differs between neighbouring key frames
  w.bit(0); // no_output_of_prior_pics_flag
  w.bit(0); // long_term_reference_flag
  w.se(0); // slice_qp_delta
  for (let my = 0; my < MB_ROWS; my++) {
    for (let mx = 0; mx < MB_COLS; mx++) {
      w.ue(25); // I_PCM
      w.alignZero();
      for (let y = 0; y < 16; y++) for (let x = 0; x < 16; x++) w.byte(luma(mx * 16 + x, my * 16 + y));
      for (let i = 0; i < 64; i++) w.byte(luma(mx * 16 + (i % 8) * 2, my * 16 + Math.floor(i / 8) * 2) === 235 ? 128 : cb);
      for (let i = 0; i < 64; i++) w.byte(luma(mx * 16 + (i % 8) * 2, my * 16 + Math.floor(i / 8) * 2) === 235 ? 128 : cr);
    }
  }
  return nal(3, 5, w.trailing());
}

/** A frame that repeats the previous one: every macroblock skipped. */
function repeatFrame(frameNum: number): Buffer {
  const w = new BitWriter();
  w.ue(0); // first_mb_in_slice
  w.ue(5); // P slice
  w.ue(0); // pic_parameter_set_id
  w.bits(frameNum % (1 << LOG2_MAX_FRAME_NUM), LOG2_MAX_FRAME_NUM);
  w.bit(0); // num_ref_idx_active_override_flag
  w.bit(0); // ref_pic_list_modification_flag_l0
  w.bit(0); // adaptive_ref_pic_marking_mode_flag
  w.se(0); // slice_qp_delta
  w.ue(MB_COLS * MB_ROWS); // mb_skip_run: the whole picture
  return nal(2, 1, w.trailing());
}

// --- MP4 container -------------------------------------------------------------------------

function box(type: string, ...parts: Buffer[]): Buffer {
  const body = Buffer.concat(parts);
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length + 8, 0);
  head.write(type, 4, "ascii");
  return Buffer.concat([head, body]);
}

function fullBox(type: string, version: number, flags: number, ...parts: Buffer[]): Buffer {
  const vf = Buffer.alloc(4);
  vf.writeUInt32BE(((version & 0xff) << 24) | (flags & 0xffffff), 0);
  return box(type, vf, ...parts);
}

function u32(...values: number[]): Buffer {
  const b = Buffer.alloc(values.length * 4);
  values.forEach((v, i) => b.writeUInt32BE(v >>> 0, i * 4));
  return b;
}

function u16(...values: number[]): Buffer {
  const b = Buffer.alloc(values.length * 2);
  values.forEach((v, i) => b.writeUInt16BE(v & 0xffff, i * 2));
  return b;
}

const MATRIX = u32(0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000);

function moov(samples: Buffer[], syncSamples: number[], chunkOffset: number, spsNal: Buffer, ppsNal: Buffer): Buffer {
  const timescale = 1000;
  const delta = timescale / VIDEO_FPS;
  const duration = samples.length * delta;
  const avcC = box(
    "avcC",
    Buffer.from([1, spsNal[1]!, spsNal[2]!, spsNal[3]!, 0xff, 0xe1]),
    u16(spsNal.length),
    spsNal,
    Buffer.from([1]),
    u16(ppsNal.length),
    ppsNal,
  );
  const avc1 = box(
    "avc1",
    Buffer.alloc(6),
    u16(1), // data_reference_index
    Buffer.alloc(16),
    u16(VIDEO_WIDTH, VIDEO_HEIGHT),
    u32(0x00480000, 0x00480000, 0),
    u16(1), // frame_count
    Buffer.alloc(32), // compressor name
    u16(0x0018, 0xffff),
    avcC,
  );
  const stbl = box(
    "stbl",
    fullBox("stsd", 0, 0, u32(1), avc1),
    fullBox("stts", 0, 0, u32(1, samples.length, delta)),
    fullBox("stss", 0, 0, u32(syncSamples.length, ...syncSamples)),
    fullBox("stsc", 0, 0, u32(1, 1, samples.length, 1)),
    fullBox("stsz", 0, 0, u32(0, samples.length, ...samples.map((s) => s.length))),
    fullBox("stco", 0, 0, u32(1, chunkOffset)),
  );
  const minf = box(
    "minf",
    fullBox("vmhd", 0, 1, u16(0, 0, 0, 0)),
    box("dinf", fullBox("dref", 0, 0, u32(1), fullBox("url ", 0, 1))),
    stbl,
  );
  const mdia = box(
    "mdia",
    fullBox("mdhd", 0, 0, u32(0, 0, timescale, duration), u16(0x55c4, 0)),
    fullBox("hdlr", 0, 0, u32(0), Buffer.from("vide", "ascii"), Buffer.alloc(12), Buffer.from("VideoHandler\0", "ascii")),
    minf,
  );
  const tkhd = fullBox(
    "tkhd",
    0,
    3, // enabled, in movie
    u32(0, 0, 1, 0, duration, 0, 0),
    u16(0, 0, 0, 0),
    MATRIX,
    u32(VIDEO_WIDTH << 16, VIDEO_HEIGHT << 16),
  );
  const mvhd = fullBox(
    "mvhd",
    0,
    0,
    u32(0, 0, timescale, duration, 0x00010000),
    u16(0x0100, 0),
    u32(0, 0),
    MATRIX,
    Buffer.alloc(24),
    u32(2), // next_track_ID
  );
  return box("moov", mvhd, box("trak", tkhd, mdia));
}

/** The clip as an MP4 file with its index first, so playback can start before the end arrives. */
export function numberedClip(): Buffer {
  const samples: Buffer[] = [];
  const syncSamples: number[] = [];
  let frameNum = 0;
  for (let i = 0; i < VIDEO_SECONDS * VIDEO_FPS; i++) {
    let unit: Buffer;
    if (i % VIDEO_FPS === 0) {
      syncSamples.push(i + 1);
      frameNum = 0;
      unit = keyFrame(i / VIDEO_FPS + 1);
    } else {
      unit = repeatFrame(++frameNum);
    }
    samples.push(Buffer.concat([u32(unit.length), unit]));
  }
  const spsNal = sps();
  const ppsNal = pps();
  const ftyp = box("ftyp", Buffer.from("isom", "ascii"), u32(0x200), Buffer.from("isomiso2avc1mp41", "ascii"));
  const moovSize = moov(samples, syncSamples, 0, spsNal, ppsNal).length;
  const mdatHeader = 8;
  const offset = ftyp.length + moovSize + mdatHeader;
  return Buffer.concat([ftyp, moov(samples, syncSamples, offset, spsNal, ppsNal), box("mdat", ...samples)]);
}
