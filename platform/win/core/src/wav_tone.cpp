// A sine tone as a WAV file: the RIFF header and 16-bit little-endian samples, written byte by byte.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "win_sound.h"

namespace win {

namespace {
// Low byte first; the casts drop higher bits, so 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

bool WriteToneWav(const std::string& path, int hz, int ms, int sampleRate) {
  if (hz <= 0 || ms <= 0 || sampleRate <= 0 || ms > 10000) return false;
  // The product is taken in 64 bits, as 10000 ms would overflow an int above about 214748 Hz.
  // 22050 Hz for 150 ms gives 3307 samples, the fraction dropped.
  uint32_t samples = static_cast<uint32_t>(static_cast<int64_t>(sampleRate) * ms / 1000);
  uint32_t dataBytes = samples * 2;
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size counts what follows this field: 36 more header bytes, then the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  // At most a quarter of the tone, so rise and fall never overlap. Under four samples it is 0, and
  // the tests below then avoid dividing by it.
  uint32_t fade = std::min<uint32_t>(samples / 4, static_cast<uint32_t>(sampleRate / 200));  // 5 ms
  for (uint32_t i = 0; i < samples; ++i) {
    double gain = 0.4;
    if (fade && i < fade) gain *= static_cast<double>(i) / fade;
    if (fade && samples - i < fade) gain *= static_cast<double>(samples - i) / fade;
    double v = gain * std::sin(2 * std::numbers::pi * hz * i / sampleRate);
    // With a gain of 0.4 the peak is 13107, well within 16 bits.
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Closing comes first so that the file is closed even after a short write; its result also
  // catches errors in flushing.
  return std::fclose(f) == 0 && ok;
}

}  // namespace win
