#pragma once
// A WAV file of 16-bit PCM: the RIFF header that every sound program reads, then the samples.

#include <QByteArray>
#include <cstdint>
#include <span>

// The bytes of a WAV file holding samples (interleaved by channel, little-endian as WAV wants)
// at rate frames a second. The samples fit the 4 GB that RIFF sizes can count.
QByteArray WaveFile(std::span<const std::int16_t> samples, int rate, int channels);
