#pragma once
// The curves of the visible graph slots, one sample per device pixel column, each with one label.

#include <string>

void DrawGraphs();
// The label text with the first whole-identifier occurrence of pattern replaced.
std::string ReplaceFirst(const std::string& text, const std::string& pattern,
                         const std::string& replacement);
