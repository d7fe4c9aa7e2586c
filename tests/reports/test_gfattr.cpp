/*
 * Checks that GFATTR changes the attribute bytes of one rectangle of screen cells and nothing
 * else. The tests set a video mode, fill both text buffers with a known pattern, run GFATTR on a
 * list of arguments and compare whole buffers with a copy painted by the test itself. The argument
 * list also records what was fetched, which pins where a refused call stops. The video state is
 * shared, so each test calls prepare before it paints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/video.h"
#include "reports/gfattr.h"
#include "reports/routines.h"
#include "tests/reports/list_arguments.h"

namespace zarn::reports {
namespace {

using testing::Argument;
using testing::ListArguments;
using Buffer = std::vector<std::uint8_t>;

constexpr Argument not_a_number = std::nullopt;
// Cut to one byte, the minimum is 00h and the maximum FFh, which is -1 as a signed byte and 255 as
// an attribute.
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// Cells count from 0, and the bottom row and right column belong to the rectangle.
struct Rectangle {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    std::uint8_t attribute = 0;
};

// Characters 0..255 over and over, attributes 80h..8Eh: no attribute a case
// paints is in the pattern, so any byte written shows.
Buffer pattern() {
    Buffer bytes(bios::video_buffer_bytes);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        bytes[i] = static_cast<std::uint8_t>(i / 2);
        // A cell is a character byte and then its attribute. 15 does not divide the 80 columns, so
        // cells one above the other differ too: cell 0 has 80h, cell 80 has 85h.
        bytes[i + 1] = static_cast<std::uint8_t>(0x80 + (i / 2) % 15);
    }
    return bytes;
}

// Neither checks nor clips, so the rectangle must lie within rows 0 to 24 and columns 0 to 79;
// cases that expect clipping give the edges already clipped.
Buffer painted(Rectangle rectangle) {
    Buffer bytes = pattern();
    for (int row = rectangle.top; row <= rectangle.bottom; ++row) {
        for (int column = rectangle.left; column <= rectangle.right; ++column) {
            bytes[(row * bios::screen_columns + column) * 2 + 1] = rectangle.attribute;
        }
    }
    return bytes;
}

Buffer contents(std::uint16_t segment) {
    const auto buffer = bios::video().buffer(segment);
    return Buffer(buffer.begin(), buffer.end());
}

// Sets the mode, then fills both text buffers with the pattern.
void prepare(int mode) {
    bios::video().set_mode(mode);
    for (const std::uint16_t segment : {bios::colour_segment, bios::monochrome_segment}) {
        const Buffer bytes = pattern();
        std::copy(bytes.begin(), bytes.end(), bios::video().buffer(segment).begin());
    }
}

// Positions count from 1: a count of 3 gives 1, 2, 3, and 0 gives an empty list.
std::vector<int> first_positions(int count) {
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 1);
    return positions;
}

struct Case {
    std::string name;
    int mode = bios::mode_co80;
    std::vector<Argument> arguments;
    std::optional<Rectangle> expected;  // none: nothing painted
    // Arguments are fetched in order up to the first one refused: top 25 stops after 1, bottom 4
    // under top 5 after 3, and a mode that is not painted stops before any.
    int fetched = 5;
};

// Arguments count by their low byte, so 261 is 261 - 256 = 5. Bottom and right are signed: 200 is
// -56, less than top 0 and refused, while 127 is clipped to 24 or 79. Top -1 is 255, past the last
// row.
const std::vector<Case> cases = {
    {"bottom row black on grey", 3, {24, 0, 24, 79, 0x70}, Rectangle{24, 0, 24, 79, 0x70}},
    {"one cell", 3, {5, 10, 5, 10, 0x0A}, Rectangle{5, 10, 5, 10, 0x0A}},
    {"whole screen in mode 2", 2, {0, 0, 24, 79, 0x1E}, Rectangle{0, 0, 24, 79, 0x1E}},
    {"top row 25 refused", 3, {25, 0, 25, 0, 0x70}, std::nullopt, 1},
    {"left column 80 refused", 3, {0, 80, 0, 80, 0x70}, std::nullopt, 2},
    {"bottom above top refused", 3, {5, 0, 4, 0, 0x70}, std::nullopt, 3},
    {"right left of left refused", 3, {0, 10, 0, 9, 0x70}, std::nullopt, 4},
    {"bottom 200 is negative", 3, {0, 0, 200, 0, 0x70}, std::nullopt, 3},
    {"right 128 is negative", 3, {0, 0, 0, 128, 0x70}, std::nullopt, 4},
    {"top -1 is 255", 3, {-1, 0, 0, 0, 0x70}, std::nullopt, 1},
    {"monochrome mode", 7, {24, 0, 24, 79, 0x70}, Rectangle{24, 0, 24, 79, 0x70}},
    {"40-column mode 1", 1, {0, 0, 24, 79, 0x70}, std::nullopt, 0},
    {"graphics mode 4", 4, {0, 0, 24, 79, 0x70}, std::nullopt, 0},
    {"graphics mode 13", 13, {0, 0, 24, 79, 0x70}, std::nullopt, 0},
    {"no arguments", 3, {}, Rectangle{0, 0, 0, 0, 0x00}},
    {"not a number counts 0", 3, {5, not_a_number, 5, 10, 0x1E}, Rectangle{5, 0, 5, 10, 0x1E}},
    {"261 is 5", 3, {261, 10, 5, 10, 0x4F}, Rectangle{5, 10, 5, 10, 0x4F}},
    {"280 is 24", 3, {280, 0, 24, 0, 0x4F}, Rectangle{24, 0, 24, 0, 0x4F}},
    {"281 is 25", 3, {281, 0, 24, 0, 0x4F}, std::nullopt, 1},
    {"attribute 1FFh is FFh", 3, {3, 3, 3, 3, 0x1FF}, Rectangle{3, 3, 3, 3, 0xFF}},
    {"32-bit extremes",
     3,
     {int32_min, int32_min, int32_max, int32_min, int32_max},
     std::nullopt,
     3},
    {"32-bit minimum is 0",
     3,
     {int32_min, int32_min, int32_min, int32_min, int32_max},
     Rectangle{0, 0, 0, 0, 0xFF}},
    {"clipped at row 24, column 79", 3, {20, 70, 100, 120, 0x1F}, Rectangle{20, 70, 24, 79, 0x1F}},
    {"clipped from 127, 127", 3, {0, 0, 127, 127, 0x1F}, Rectangle{0, 0, 24, 79, 0x1F}},
};

class GfattrCase : public ::testing::TestWithParam<Case> {};

TEST_P(GfattrCase, PaintsTheRectangleAndNothingElse) {
    const Case& test = GetParam();
    prepare(test.mode);
    // Taken after prepare, so that only changes made by GFATTR are counted.
    const std::uint64_t generation = bios::video().generation();
    ListArguments arguments(test.arguments);

    GFATTR(arguments);

    EXPECT_EQ(arguments.fetched(), first_positions(test.fetched));
    const std::uint16_t shown =
        test.mode == bios::mode_mono ? bios::monochrome_segment : bios::colour_segment;
    const std::uint16_t other =
        shown == bios::colour_segment ? bios::monochrome_segment : bios::colour_segment;
    EXPECT_EQ(contents(shown), test.expected ? painted(*test.expected) : pattern());
    EXPECT_EQ(contents(other), pattern());
    // One change for the presenter to show when something was painted.
    EXPECT_EQ(bios::video().generation() - generation, test.expected ? 1U : 0U);
}

// GoogleTest wants unique names of letters, digits and underscores, so two cases may not differ in
// punctuation alone. "261 is 5" becomes 261_is_5.
std::string case_name(const ::testing::TestParamInfo<Case>& test) {
    std::string name;
    for (const char c : test.param.name) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GfattrCase, ::testing::ValuesIn(cases), case_name);

// The offset is written out, (5 * 80 + 10) * 2 + 1 = 821, so that a mistake in the formula of
// painted cannot hide.
TEST(Gfattr, OneCellIsTheByteAt821) {
    prepare(bios::mode_co80);
    ListArguments arguments({5, 10, 5, 10, 0x0A});
    GFATTR(arguments);

    Buffer expected = pattern();
    expected[821] = 0x0A;
    EXPECT_EQ(contents(bios::colour_segment), expected);
}

TEST(Gfattr, ChoosesTheBufferAnewOnEachCall) {
    prepare(bios::mode_mono);
    ListArguments first({1, 1, 1, 1, 0x70});
    GFATTR(first);
    bios::video().set_mode(bios::mode_co80);
    // Read after the mode change, so that nothing this change does to the colour buffer is laid to
    // GFATTR.
    const Buffer colour_before = contents(bios::colour_segment);
    ListArguments second({2, 2, 2, 2, 0x1E});
    GFATTR(second);

    Buffer expected_colour = colour_before;
    expected_colour[(2 * bios::screen_columns + 2) * 2 + 1] = 0x1E;
    EXPECT_EQ(contents(bios::colour_segment), expected_colour);
    EXPECT_EQ(contents(bios::monochrome_segment), painted({1, 1, 1, 1, 0x70}));
}

TEST(Gfattr, IsFoundByItsName) {
    // The whole name must match: one letter more, or an empty name, finds nothing.
    EXPECT_EQ(find_routine("GFATTR"), &GFATTR);
    EXPECT_EQ(find_routine("GFATTRX"), nullptr);
    EXPECT_EQ(find_routine("SHADOWBOX"), nullptr);
    EXPECT_EQ(find_routine(""), nullptr);

    prepare(bios::mode_co80);
    ListArguments arguments({0, 0, 0, 0, 0x4F});
    find_routine("GFATTR")(arguments);
    EXPECT_EQ(contents(bios::colour_segment), painted({0, 0, 0, 0, 0x4F}));
}

}  // namespace
}  // namespace zarn::reports
