// Journeys of the menu shell on its own: the first start, the main menu's
// current-project gate, the help line, and Exit.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tbxdbf.h"
#include "tests/journeys/journey_run.h"

namespace zarn::testing {
namespace {

constexpr std::string_view no_project_message =
    "You have not defined current project.  Please define a project using Setup "
    "Subdirectory (Main Option 5, Setup Option 1).  ";

// The status line with the fixed clock of the journeys (10:30:00 a.m.).
std::string status_row(std::string_view centre) {
    std::string row = " ZARNion: 1.1.2";
    row.resize(25, ' ');
    row += centre;
    row += "      10:30:00 a.m. ";
    return row;
}

const std::string no_project_centre = "       <no current project>        ";

// The help line of the shipped MenuHelp.txt for a main-menu item.
std::string main_help(int item) {
    static const char* const texts[] = {
        "Monthly visitation report, load-factor data and the season, area & site review",
        "Analyze survey data: LFA files, PLIM merge, schedules, OKU and KRV files",
        "Check and edit survey files typed from OKU 4835 forms",
        "Enter survey data with the PLIM program or type in OKU 4835 forms",
        "Set up projects, survey seasons, the printer, the colours, or reset the meters",
        "Copy survey files to and from diskettes, back up or restore reporting files",
        "Leave Zarn",
    };
    std::string row = std::string(" ") + texts[item - 1];
    row.resize(80, ' ');
    return row;
}

// The 60 characters of the message field on row 16, when a refusal shows.
std::optional<std::string> message_field(const Screen& screen) {
    const std::string row = screen.rows.at(15);
    const std::string frame = "║ ";
    const std::size_t at = row.find(frame);
    if (at == std::string::npos || row.size() < at + frame.size() + 60) return std::nullopt;
    return row.substr(at + frame.size(), 60);
}

// True when `field` is a stretch of the message read round and round.
bool is_part_of_message(const std::string& field) {
    const std::string twice = std::string(no_project_message) + std::string(no_project_message);
    return twice.find(field) != std::string::npos;
}

class ShellStart : public StartJourney {};

TEST_F(ShellStart, FirstStartInAnEmptySystemDirectory) {
    const Ended ended = run("zarn", "7");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;

    const std::vector<Screen> shown = screens();
    ASSERT_EQ(shown.size(), 1u);
    const Screen& first = shown.front();
    EXPECT_EQ(first.program, "zarn");
    EXPECT_EQ(first.row(1), status_row(no_project_centre));
    EXPECT_EQ(first.row(22), std::string(35, ' ') + "Brennick" + std::string(37, ' '));
    EXPECT_EQ(first.row(25), main_help(1));
    EXPECT_NE(first.rows.at(8).find("Main Menu"), std::string::npos);

    EXPECT_EQ(system_.read_file("ZARN/Colors.cfg"),
              std::string("\x07\x01\x07\x01\x0A\x07\x0B\x07\x07\x00\x00\x03\x01\x01\x04\x0F"
                          "\x0E\x06",
                          18));
    // The no-project state, as the report programs read it.
    engine::DFILE table;
    ASSERT_EQ(engine::TB_OPENDBF("CrntProj.dbf", engine::TBLSINGLE, table), 0);
    std::vector<std::uint8_t> rec(1000);
    std::int16_t status = 0;
    ASSERT_EQ(engine::TB_GETREC(table, 1, rec, status), 0);
    for (const auto& [field, expected] :
         {std::pair<std::string_view, std::string>{"PROJNUM", "000"},
          {"PROJDIR", std::string(8, ' ')},
          {"PROJNAME", std::string(20, ' ')},
          {"PRINTERSEL", "F"}}) {
        char type = ' ';
        std::string value;
        engine::TB_VALUE(table, field, type, rec, value);
        EXPECT_EQ(value, expected) << field;
    }
    engine::TB_CLOSEDBF(table);

    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
}

// The editor's input directory missing is a file error the shell does not
// test: it ends with the run-time error, its screen showing it until a key
// is pressed.
TEST_F(ShellStart, ARunTimeErrorShowsOnTheScreenBeforeTheEnd) {
    store_current_project();
    for (const char* program : {"zarn", "Z"}) {
        SCOPED_TRACE(program);
        program_.clear_transcript();
        // Data Edit, Edit OKU 4835 file: OSSING\InpData does not exist;
        // Enter on the error's screen.
        const Ended ended = run(program, "32<Enter>");
        EXPECT_EQ(ended.exit_code, 3);
        EXPECT_EQ(ended.err, "zarn: Runtime error 3\n");
        const std::vector<Screen> shown = screens();
        ASSERT_EQ(shown.size(), 3u) << program_.transcript();
        const std::string transcript = program_.transcript();
        const std::size_t end = transcript.find("--- zarn (end)\n");
        ASSERT_NE(end, std::string::npos) << transcript;
        // The last screen: the shell's, the message where the cursor stood
        // (the hidden cursor is left at the top-left corner), over the
        // status line, and the prompt on the last row.
        const Screen& last = shown.back();
        int message_rows = 0;
        for (int row = 1; row <= 25; ++row) {
            if (last.row(row).find("Runtime error 3") != std::string::npos) ++message_rows;
        }
        EXPECT_EQ(message_rows, 1) << transcript.substr(end);
        EXPECT_TRUE(last.row(1).starts_with("Runtime error 3      ")) << last.row(1);
        EXPECT_NE(last.row(1).find("Lake Ossing (OSSING)"), std::string::npos);
        EXPECT_NE(last.row(22).find("Brennick"), std::string::npos);
        EXPECT_EQ(last.row(25), "Press ENTER to continue." + std::string(56, ' '));
    }
}

TEST_F(ShellStart, WithoutACurrentProjectOnlySetupAndExitAreTaken) {
    const Ended ended = run("zarn", "1<Enter>2<Enter>3<Enter>4<Enter>6<Enter>5<Esc>7");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;

    int refusals = 0;
    bool setup_menu_shown = false;
    for (const Screen& screen : screens()) {
        if (const auto field = message_field(screen)) {
            EXPECT_TRUE(is_part_of_message(*field)) << "'" << *field << "'";
            ++refusals;
        }
        for (const std::string& row : screen.rows) {
            if (row.find("Setup Menu") != std::string::npos) setup_menu_shown = true;
            EXPECT_EQ(row.find("Visitation Report Menu"), std::string::npos);
            EXPECT_EQ(row.find("Data Analysis Menu"), std::string::npos);
            EXPECT_EQ(row.find("File Maintenance Menu"), std::string::npos);
        }
    }
    EXPECT_EQ(refusals, 5);
    EXPECT_EQ(beeps(), 5);
    EXPECT_TRUE(setup_menu_shown);
    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
}

TEST_F(ShellStart, HelpLineFollowsTheBarAndEscapeMovesItToExit) {
    // Up from the first item wraps to the last, Down from the last to the
    // first; Esc puts the bar on Exit, which Enter then picks.
    const Ended ended = run("zarn", "<Up><Down><Down><End><Down><Home><Left><Esc><Enter>");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    const std::vector<int> items = {1, 7, 1, 2, 7, 1, 1, 7, 7};
    const std::vector<Screen> shown = screens();
    ASSERT_EQ(shown.size(), items.size());
    for (std::size_t wait = 0; wait < items.size(); ++wait) {
        EXPECT_EQ(shown[wait].row(25), main_help(items[wait])) << "key wait " << wait + 1;
    }
    EXPECT_EQ(system_.read_file("ZARN/ZSTART.BAT"), "CLS\r\n");
}

TEST_F(ShellStart, StoredCurrentProjectShowsAndOpensTheSubMenus) {
    store_current_project();
    const Ended ended = run("zarn", "1<Esc>7");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    const std::vector<Screen> shown = screens();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].row(1), status_row("       Lake Ossing (OSSING)        "));
    bool report_menu_shown = false;
    for (const std::string& row : shown[1].rows) {
        if (row.find("Visitation Report Menu") != std::string::npos) report_menu_shown = true;
    }
    EXPECT_TRUE(report_menu_shown);
    EXPECT_EQ(beeps(), 0);
}

}  // namespace
}  // namespace zarn::testing
