// The number field driven by key scripts through the headless presenter.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"
#include "tests/support/text_count.h"
#include "toolkit/keyboard.h"
#include "toolkit/number_field.h"
#include "toolkit/read_field.h"
#include "toolkit/screen.h"

namespace zarn::toolkit {
namespace {

using testing::beeps_in;
using testing::HeadlessScreen;
using testing::TempSystem;

constexpr const char* invalid_message = "Invalid number - press ENTER to resume";

class NumberField : public ::testing::Test {
protected:
    void SetUp() override {
        RTTT = ReadSettings{};
        RTTT.WHITESPACE = ' ';
    }
    void TearDown() override {
        ASSIGN_IDLE_HOOK({});
        RTTT = ReadSettings{};
    }

    // Reads at column 5, row 10 as the meter screen does, over a script.
    std::int32_t read(const std::string& script, std::int32_t value, std::int32_t minimum,
                      std::int32_t maximum, int width) {
        screen.emplace(system, script);
        transcript_start = screen->transcript().size();
        WRITEAT(5, 12, 7, 0, "Friday:");
        return READ_LONG(5, 10, width, "Beginning Monday: ", 0, value, minimum, maximum);
    }

    // What this read left in the transcript, which the reads before it share.
    std::string transcript() const { return screen->transcript().substr(transcript_start); }

    TempSystem system;
    std::optional<HeadlessScreen> screen;
    std::size_t transcript_start = 0;
};

struct ReadCase {
    const char* script;
    std::int32_t value;  // the field starts with it
    std::int32_t minimum;
    std::int32_t maximum;
    int width;
    std::int32_t expected;
    int ending_key;
    std::size_t beeps;
    bool invalid_shown;
    const char* range_message;  // the range message expected, or none
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.script << " from " << c.value << " in " << c.minimum << " to " << c.maximum;
}

constexpr std::int32_t meter_max = 9999999;
constexpr const char* meter_range =
    "Error value must be in the range 0 to 9999999 - press ENTER to resume";
constexpr const char* small_range =
    "Error value must be in the range 10 to 500 - press ENTER to resume";

TEST_F(NumberField, AcceptsANumberWithinTheBoundsAndRefusesTheRest) {
    const ReadCase cases[] = {
        // The first digit typed replaces the value offered.
        {"1000<Enter>", 0, 0, meter_max, 7, 1000, 13, 0, false, nullptr},
        {"25<Enter>", 1600, 0, meter_max, 7, 25, 13, 0, false, nullptr},
        // A refused character does not: the value is still offered.
        {"a1000<Enter>", 0, 0, meter_max, 7, 1000, 13, 1, false, nullptr},
        // An editing key first edits the value offered.
        {"<BS>1234<Enter>", 0, 0, meter_max, 7, 1234, 13, 0, false, nullptr},
        {"<End>5<Enter>", 160, 0, meter_max, 7, 1605, 13, 0, false, nullptr},
        {"<Enter>", 0, 0, meter_max, 7, 0, 13, 0, false, nullptr},
        {"<Home>7<Enter>", 0, 0, meter_max, 7, 70, 13, 0, false, nullptr},
        // Only digits can be typed: each other character beeps.
        {"<BS>12a-b.3 <Enter>", 0, 0, meter_max, 7, 123, 13, 5, false, nullptr},
        // The eighth digit does not fit the field.
        {"<BS>99999999<Enter>", 0, 0, meter_max, 7, meter_max, 13, 1, false, nullptr},
        {"<BS>55<Esc>", 42, 0, meter_max, 7, 42, 27, 0, false, nullptr},
        // An empty field is no number; the field is read again, empty.
        {"<BS><Enter><Enter>8<Enter>", 0, 0, meter_max, 7, 8, 13, 1, true, nullptr},
        // The message waits for Enter alone.
        {"<BS><Enter><Esc>x<Enter>5<Enter>", 0, 0, meter_max, 7, 5, 13, 1, true, nullptr},
        // Digits beyond any number at all are still a number out of range.
        {"<BS>999999999999999999999<Enter><Enter><Ctrl-Y>1<Enter>", 0, 0, meter_max, 25, 1, 13, 1,
         false, meter_range},
        // After a refusal the field offers the text as typed: "5" is edited
        // into "50", or typed over with "50" (not "550").
        {"<BS><BS>5<Enter><Enter><End>0<Enter>", 10, 10, 500, 4, 50, 13, 1, false, small_range},
        {"<BS><BS>5<Enter><Enter>50<Enter>", 10, 10, 500, 4, 50, 13, 1, false, small_range},
        {"<BS><BS>600<Enter><Enter><BS><BS>5<Enter>", 10, 10, 500, 4, 65, 13, 1, false,
         small_range},
        // Bounds given the wrong way round are taken the right way.
        {"<BS><BS>9<Enter><Enter><Ctrl-Y>499<Enter>", 10, 500, 10, 4, 499, 13, 1, false,
         small_range},
        // A range below 0 lets the minus sign be typed.
        {"<BS>-20<Enter>", 0, -50, 50, 4, -20, 13, 0, false, nullptr},
        {"<BS>2-<Enter><Enter><BS><Enter>", 0, -50, 50, 4, 2, 13, 1, true, nullptr},
        // Esc after a refusal still gives the value the field came with.
        {"<BS><Enter><Enter>77<Esc>", 3, 0, meter_max, 7, 3, 27, 1, true, nullptr},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(read(c.script, c.value, c.minimum, c.maximum, c.width), c.expected);
        EXPECT_EQ(R_CHAR, c.ending_key);
        const std::string shown = transcript();
        EXPECT_EQ(beeps_in(shown), c.beeps);
        EXPECT_EQ(shown.find(invalid_message) != std::string::npos, c.invalid_shown);
        if (c.range_message != nullptr) {
            EXPECT_NE(shown.find(c.range_message), std::string::npos);
        } else {
            EXPECT_EQ(shown.find("Error value must be"), std::string::npos);
        }
        EXPECT_TRUE(RTTT.ALLOWED.empty());
    }
}

TEST_F(NumberField, TheFieldShowsItsPromptAndValue) {
    EXPECT_EQ(read("<Enter>", 1600, 0, meter_max, 7), 1600);
    EXPECT_NE(transcript().find("\n    Beginning Monday: 1600\n"), std::string::npos);
    EXPECT_EQ(screen->row_text(10).substr(4, 25), "Beginning Monday: 1600   ");
}

TEST_F(NumberField, TheMessageBoxLiesUnderTheFieldAndGoesAgain) {
    RTTT.BOXFCOL = 15;
    RTTT.BOXBCOL = 4;
    std::vector<std::string> message_rows;
    int message_attribute = -1;
    ASSIGN_IDLE_HOOK([&] {
        if (!message_rows.empty()) return;
        if (screen->row_text(12).find("Invalid") == std::string::npos) return;
        for (int row = 11; row <= 13; ++row) message_rows.push_back(screen->row_text(row));
        message_attribute = screen->attribute_at(22, 12);
    });
    EXPECT_EQ(read("<BS><Enter><Enter>5<Enter>", 0, 0, meter_max, 7), 5);

    // 38 characters, a blank and the frame on each side: 42 columns from 20.
    ASSERT_EQ(message_rows.size(), 3u);
    EXPECT_EQ(message_rows[0].substr(19, 42), "\xC9" + std::string(40, '\xCD') + "\xBB");
    EXPECT_EQ(message_rows[1].substr(19, 42), std::string("\xBA ") + invalid_message + " \xBA");
    EXPECT_EQ(message_rows[2].substr(19, 42), "\xC8" + std::string(40, '\xCD') + "\xBC");
    EXPECT_EQ(message_attribute, attribute_of(15, 4));
    // What the box covered is back.
    EXPECT_EQ(screen->row_text(12).substr(0, 12), "    Friday: ");
    EXPECT_EQ(screen->row_text(11), std::string(80, ' '));
}

TEST_F(NumberField, AtTheFootOfTheScreenTheMessageGoesAboveTheField) {
    screen.emplace(system, "<BS><Enter><Enter>4<Enter>");
    std::vector<int> message_rows;
    ASSIGN_IDLE_HOOK([&] {
        for (int row = 1; row <= 25; ++row) {
            if (screen->row_text(row).find("Invalid") != std::string::npos) {
                message_rows.push_back(row);
            }
        }
    });
    EXPECT_EQ(READ_LONG(5, 24, 7, "Count: ", 0, 0, 0, 10), 4);
    ASSERT_FALSE(message_rows.empty());
    EXPECT_EQ(message_rows.front(), 22);
}

}  // namespace
}  // namespace zarn::toolkit
