// The fuzz target's dictionary against the language's table: it holds every name of every
// function, so that the fuzzer puts together calls of each of them.
#include "formula/functions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace {

// The entries of a libFuzzer dictionary: one quoted token a line; "#" starts a comment.
std::set<std::string, std::less<>> DictionaryEntries() {
    std::ifstream file(GRAFIKI_FUZZ_DICTIONARY);
    std::set<std::string, std::less<>> entries;
    for (std::string line; std::getline(file, line);)
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
            entries.insert(line.substr(1, line.size() - 2));
    return entries;
}

TEST(FuzzDictionary, HoldsEveryFunctionName) {
    const auto entries = DictionaryEntries();
    ASSERT_FALSE(entries.empty()) << "no entries in " << GRAFIKI_FUZZ_DICTIONARY;
    for (const FunctionTable::Function& function : FunctionTable::Functions)
        for (std::string_view name : function.names) {
            if (name.empty()) continue;
            EXPECT_TRUE(entries.contains(name)) << '"' << name << "\" is missing";
        }
}

} // namespace
