/*
 * Lists a folder's files, reads one whole and makes its name fit for GoogleTest, which takes only
 * letters, digits and underscores here.
 */
#include "tests/support/kept_inputs.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace zarn::testing {

std::vector<std::string> kept_input_names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    // A folder that cannot be opened gives an empty list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "README.md") names.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the test order stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Names must stay distinct after the change: "a-b" and "a.b" both become "a_b".
std::string kept_input_test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

}  // namespace zarn::testing
