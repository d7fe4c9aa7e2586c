// The survey schedule report from the shell's Data Analysis menu, with the
// real haldrun: the shell switches compressed print on, Haldrun prints the
// picked survey time file's report and erases the file, and the shell
// switches compressed print off after it and again at Exit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/journeys/shell_journey.h"
#include "tests/schedule/report_of.h"
#include "tests/schedule/time_file_builder.h"

namespace zarn::testing {
namespace {

const std::string on(compressed_on);
const std::string off(compressed_off);

constexpr const char* host_time_file = "ZARN/PROJ1/InpData/WEEK19.TME";
// The picker's path and the project's name as the shell's record holds
// them, blank-filled from the tables.
constexpr const char* picked_file = "C:\\ZARN\\PROJ1   \\InpData\\WEEK19.TME";
constexpr const char* project_name = "Lake Orrin          ";
constexpr Date monday_4 = {5, 4, 2026};

class ScheduleJourney : public ShellJourney {
protected:
    ScheduleJourney() { program_.link_program(HALDRUN_PATH, "haldrun"); }

    const std::string week_ = header_record("", "2026") + header_record("North Shore", "") +
                              time_record(opening("Ann Berg", monday_4, {8, 5})) +
                              time_record(closing("Ann Berg", monday_4, {12, 30}, 2, 1));
};

TEST_F(ScheduleJourney, APickedFileIsPrintedBetweenCompressedPrintOnAndOffAndErased) {
    system_.write_file(host_time_file, week_);

    ASSERT_EQ(run_zarn("23<Enter><Esc>7"), 0) << transcript();

    EXPECT_NE(transcript().find("--- haldrun (key 1)"), std::string::npos) << transcript();
    EXPECT_EQ(hex_of(printer_bytes()),
              hex_of(on + report_of(week_, project_name, picked_file) + off + off));
    EXPECT_FALSE(system_.exists(host_time_file));
    EXPECT_TRUE(runs().empty());
}

TEST_F(ScheduleJourney, EscInThePickerPrintsNothingAndKeepsTheFile) {
    system_.write_file(host_time_file, week_);

    ASSERT_EQ(run_zarn("23<Esc><Esc>7"), 0) << transcript();

    EXPECT_EQ(hex_of(printer_bytes()), hex_of(on + off + off));
    EXPECT_EQ(system_.read_file(host_time_file), week_);
}

// A report that lacks records of the file says so after printing, in a
// message that waits for a key over Haldrun's echo, and the file is kept.
TEST_F(ScheduleJourney, AReportThatLacksRecordsSaysSoAndKeepsTheFile) {
    std::string fifty_first;
    for (int week = 0; week < 50; ++week) {
        const Date monday = {5, static_cast<std::uint16_t>(4 + 7 * (week % 4)), 2026};
        fifty_first += time_record(opening("Interviewer " + std::to_string(week), monday, {8, 0}));
    }
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"a 51st period on a Monday", week_ + fifty_first,
         "1 record of WEEK19.TME is not in the report, so the file is kept."},
        {"a closing with no opening",
         header_record("North Shore", "2026") +
             time_record(closing("Ann Berg", monday_4, {12, 30}, 2, 1)) + week_.substr(57),
         "1 record of WEEK19.TME is not in the report, so the file is kept."},
        {"a cut tail and a closing with no opening",
         week_.substr(0, 2 * 57) + time_record(closing("Ann Berg", monday_4, {12, 30}, 2, 1)) +
             std::string(37, '\x03'),
         "2 records of WEEK19.TME are not in the report, so the file is kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        system_.write_file(host_time_file, c.bytes);
        system_.write_file("printer.out", "");
        program_.clear_transcript();

        ASSERT_EQ(run_zarn("23<Enter><Enter><Esc>7"), 0) << transcript();

        // Haldrun's screen at its key wait after the picker's: the echo up to
        // "Keeping file ...", the message in its box over it.
        const std::vector<Screen> shown = program_.screens();
        const auto holds = [](const Screen& screen, const std::string& text) {
            return std::any_of(screen.rows.begin(), screen.rows.end(), [&](const std::string& row) {
                return row.find(text) != std::string::npos;
            });
        };
        const auto wait = std::find_if(shown.begin(), shown.end(), [&](const Screen& screen) {
            return screen.program == "haldrun" && holds(screen, "║ " + std::string(c.message));
        });
        ASSERT_NE(wait, shown.end()) << transcript();
        EXPECT_TRUE(holds(*wait, "Keeping file C:\\ZARN\\PROJ1   \\InpData\\WEEK19.TME"))
            << transcript();
        EXPECT_EQ(hex_of(printer_bytes()),
                  hex_of(on + report_of(c.bytes, project_name, picked_file) + off + off));
        EXPECT_EQ(system_.read_file(host_time_file), c.bytes);
    }
}

// An empty time file ends Haldrun on run-time error 100, which stays on its
// screen until a key is pressed; the shell then shows its menu again.
TEST_F(ScheduleJourney, ARunTimeErrorStaysUntilAKeyIsPressed) {
    system_.write_file(host_time_file, "");

    ASSERT_EQ(run_zarn("23<Enter>\n# on the error's screen\n<Enter><Esc>7"), 0) << transcript();

    const std::string text = transcript();
    const std::size_t end = text.find("--- haldrun (end)\n");
    ASSERT_NE(end, std::string::npos) << text;
    const std::size_t next = text.find("--- ", end + 1);
    const std::string last_screen = text.substr(end, next - end);
    EXPECT_NE(last_screen.find("\nRuntime error 100\n"), std::string::npos) << last_screen;
    EXPECT_NE(last_screen.find("\nPress ENTER to continue.\n"), std::string::npos);
    EXPECT_NE(text.find("--- zarn", end), std::string::npos) << text;
    EXPECT_EQ(text.find("ran out"), std::string::npos) << text;
    EXPECT_TRUE(system_.exists(host_time_file));
}

}  // namespace
}  // namespace zarn::testing
