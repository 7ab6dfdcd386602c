/*
 * Builds a whole PCM WAVE file in memory: a 44-byte header, then the samples in the order given.
 */
#include "platform/wave_file.h"

namespace {

constexpr int BytesPerSample = 2;
constexpr int HeaderBytes = 44;

// The array's fifth character is the terminating zero, which is left out.
void Append(QByteArray& bytes, const char (&tag)[5]) {
    bytes.append(tag, 4);
}

// Little-endian, whatever the machine's order.
void Append(QByteArray& bytes, std::uint32_t value, int size) {
    // Lowest byte first: 0x1234 in size 2 becomes 34, 12.
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

} // namespace

QByteArray WaveFile(std::span<const std::int16_t> samples, int rate, int channels) {
    const auto dataBytes = std::uint32_t(samples.size() * BytesPerSample);
    const auto blockAlign = std::uint32_t(channels * BytesPerSample);
    QByteArray bytes;
    bytes.reserve(HeaderBytes + qsizetype(dataBytes));
    Append(bytes, "RIFF");
    // Counts what follows this field: 400 bytes of samples give 44 - 8 + 400 = 436.
    Append(bytes, HeaderBytes - 8 + dataBytes, 4);
    Append(bytes, "WAVE");
    Append(bytes, "fmt ");
    Append(bytes, 16, 4); // the size of the format chunk of PCM
    Append(bytes, 1, 2);  // PCM
    Append(bytes, std::uint32_t(channels), 2);
    Append(bytes, std::uint32_t(rate), 4);
    Append(bytes, std::uint32_t(rate) * blockAlign, 4); // bytes a second
    Append(bytes, blockAlign, 2);
    Append(bytes, 8 * BytesPerSample, 2); // bits a sample
    Append(bytes, "data");
    Append(bytes, dataBytes, 4);
    // The unsigned cast keeps the bits of a negative sample: -2 becomes 0xFFFE, written FE, FF.
    for (const std::int16_t sample : samples)
        Append(bytes, std::uint16_t(sample), BytesPerSample);
    return bytes;
}
