#pragma once
// The curves of the visible graph slots, one sample per device pixel column, each with one label.

#include <cstdint>
#include <string>

// A curve whose inputs are those of its last walk takes that walk's samples and error again
// (see CurveSamples).
void DrawGraphs();
// Keeps no samples: the next redraw works every curve out anew.
void ForgetSamples();
// How many curves have taken the samples of their last walk since the program began (tests check
// what a redraw reuses).
std::uint64_t CurvesReused();
// The label text with the first whole-identifier occurrence of pattern replaced.
std::string ReplaceFirst(const std::string& text, const std::string& pattern,
                         const std::string& replacement);
