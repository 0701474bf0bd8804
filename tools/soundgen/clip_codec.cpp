/*
 * Turns rendered waves into 16-bit samples, packs them into WAV or Ogg Vorbis bytes held in
 * memory, and reads both formats back as mono. The encoders take the output of toPcm16 and touch
 * no files; writeFileAtomically puts finished bytes on disk. On the way back, decodeClip picks a
 * reader by the file's first bytes, and both readers average the channels into one. Failures come
 * back as an empty string, an empty optional or false.
 */
#include "tools/soundgen/clip_codec.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace soundgen {

namespace fs = std::filesystem;

// The factor 32767 maps 1.0 to 32767 and −1.0 to −32767. Overshoot is judged after rounding, so
// 1.00001 (32767.33) still rounds to 32767 and isn't counted, while 1.1 is clamped and counted.
std::vector<std::int16_t> toPcm16(const Samples& s, std::size_t* clipped) {
  std::vector<std::int16_t> pcm(s.size());
  std::size_t over = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double v = std::round(s[i] * 32767.0);
    if (v > 32767.0 || v < -32768.0) ++over;
    pcm[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
  }
  if (clipped) *clipped = over;
  return pcm;
}

std::string encodeWav(const std::vector<std::int16_t>& pcm, int rate) {
  std::string h;
  // Shifting the bytes out lowest first gives the little-endian order WAV needs, whatever the byte
  // order of the host.
  auto u32 = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i) & 0xff));
  };
  auto u16 = [&h](std::uint16_t v) {
    for (int i = 0; i < 2; ++i) h.push_back(static_cast<char>(v >> (8 * i) & 0xff));
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  h += "RIFF";
  // The RIFF size leaves out its own eight leading bytes: 22050 samples make 44100 data bytes, a
  // field of 44136 and a file of 44144 bytes.
  u32(36 + dataBytes);
  h += "WAVE";
  h += "fmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, at two bytes for each mono frame; the next two fields are the bytes per
  // frame and the bits per sample.
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  h += "data";
  u32(dataBytes);
  h.reserve(h.size() + dataBytes);
  for (std::int16_t s : pcm) {
    // Going through unsigned keeps the two's-complement bits: −2 becomes 0xFFFE and is written as
    // FE FF.
    const auto u = static_cast<std::uint16_t>(s);
    h.push_back(static_cast<char>(u & 0xff));
    h.push_back(static_cast<char>(u >> 8));
  }
  return h;
}

std::string encodeVorbis(const std::vector<std::int16_t>& pcm, int rate, float quality, std::uint32_t serial,
                         std::string_view title) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Only the info struct exists at this point, so it is all that needs clearing before the empty
  // result.
  if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return {};
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  const std::string t(title);
  vorbis_comment_add_tag(&vc, "TITLE", t.c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial is written into each page header, so it must come from the caller for repeated runs
  // to give identical bytes.
  ogg_stream_init(&os, static_cast<int>(serial));

  std::string out;
  auto put = [&out](const ogg_page& pg) {
    out.append(reinterpret_cast<const char*>(pg.header), static_cast<std::size_t>(pg.header_len));
    out.append(reinterpret_cast<const char*>(pg.body), static_cast<std::size_t>(pg.body_len));
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing forces the three header packets out at once, because Vorbis audio has to begin on a
  // fresh page.
  ogg_page pg;
  while (ogg_stream_flush(&os, &pg) != 0) put(pg);

  constexpr std::size_t kChunk = 1024;
  std::size_t done = 0;
  bool eos = false;
  while (!eos) {
    // 2500 samples go in as 1024, 1024 and 452; the following pass gets n = 0, which tells the
    // encoder that the input has ended.
    const std::size_t n = std::min(kChunk, pcm.size() - done);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) buf[0][i] = static_cast<float>(pcm[done + i]) / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    // The encoder buffers its input, so one chunk may yield no block or several. After the end is
    // signalled, this drains what remains, and the outer loop stops once the page marked as last
    // is in the output.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &pg) != 0) {
          put(pg);
          if (ogg_page_eos(&pg)) eos = true;
        }
      }
    }
  }
  // The info struct goes last because the DSP state still points to it while being cleared.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

namespace {

std::optional<DecodedClip> failed(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

// Walks the chunks in file order, skipping unknown ones. The format chunk must precede the data,
// since channels and bits are needed to cut the data into frames.
std::optional<DecodedClip> decodeWav(const std::string& b, std::string* why) {
  auto u16 = [&b](std::size_t at) {
    // Without the unsigned casts, bytes from 0x80 up could be sign-extended and spoil the value.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
  };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return failed(why, "not a RIFF/WAVE file");
  DecodedClip c;
  int bits = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = u32(at + 4), body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      if (u16(body) != 1) return failed(why, "not integer PCM");
      c.channels = static_cast<int>(u16(body + 2));
      c.rate = static_cast<int>(u32(body + 4));
      bits = static_cast<int>(u16(body + 14));
    } else if (id == "data") {
      if (bits != 16 || c.channels < 1) return failed(why, "not 16-bit PCM, or no format before the data");
      // The declared size is cut to the bytes really present, and a partial last frame is dropped:
      // 10 bytes of stereo give 2 frames.
      const std::size_t frames = std::min(size, b.size() - body) / (2 * static_cast<std::size_t>(c.channels));
      c.samples.resize(frames);
      for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int ch = 0; ch < c.channels; ++ch)
          sum += static_cast<std::int16_t>(u16(body + 2 * (f * static_cast<std::size_t>(c.channels) + static_cast<std::size_t>(ch))));
        // Dividing by 32767 undoes the scaling of toPcm16.
        c.samples[f] = sum / c.channels / 32767.0;
      }
      return c;
    }
    // RIFF pads chunks of odd length to an even one, so a 5-byte body advances by 6.
    at = body + size + (size & 1);
  }
  return failed(why, "no data chunk");
}

std::optional<DecodedClip> decodeOgg(const std::string& path, std::string* why) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return failed(why, "not an Ogg Vorbis file");
  DecodedClip c;
  const vorbis_info* vi = ov_info(&vf, -1);
  c.rate = static_cast<int>(vi->rate);
  c.channels = vi->channels;
  int section = 0;
  while (true) {
    float** pcm = nullptr;
    // Returns frames per channel, at most 4096 and often fewer, and 0 at the end. The buffers
    // belong to the library and hold only until the next read, so the samples are copied out here.
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    // A gap in the stream is reported as a negative value too, so a partly decoded clip is
    // discarded, not returned with a hole.
    if (n < 0) {
      ov_clear(&vf);
      return failed(why, "the Vorbis stream is damaged");
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i) {
      double sum = 0;
      for (int ch = 0; ch < c.channels; ++ch) sum += pcm[ch][i];
      c.samples.push_back(sum / c.channels);
    }
  }
  ov_clear(&vf);
  return c;
}

}  // namespace

// The content decides, not the extension. Files shorter than four bytes fall through to the WAV
// reader and fail its length check.
std::optional<DecodedClip> decodeClip(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return failed(why, "cannot be read");
  std::string head(4, '\0');
  in.read(head.data(), 4);
  if (head == "OggS") return decodeOgg(path, why);
  in.seekg(0);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeWav(bytes, why);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  // The error isn't looked at here: a bare file name has no parent to create, and a folder that
  // couldn't be made shows up as a failed open below.
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string tmp = path + ".part";
  {
    // The inner braces close the stream, and so flush it, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(tmp, path, ec);
  if (!ec) return true;
  // The target keeps its old contents after a failed rename; a separate code is used because the
  // result is already decided.
  std::error_code ignored;
  fs::remove(tmp, ignored);
  return false;
}

}  // namespace soundgen
