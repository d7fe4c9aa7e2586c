// The season set-up driven by key scripts on the headless presenter: what it
// writes into the project's record of "ProjInfo.dbf", when it asks before
// leaving, what it prints, and what it does with a project it cannot find, a
// record it cannot read and a save that fails.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/globals.h"
#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "platform/host_io.h"
#include "setup/operations.h"
#include "setup/project_tables.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/headless_screen.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"
#include "tests/support/text_count.h"
#include "toolkit/keyboard.h"
#include "toolkit/screen.h"

namespace zarn::setup {
namespace {

using zarn::testing::count_of;
using zarn::testing::ScopedVariable;

// In calendar order, January first: append pairs the character at index i of Project::months with
// the field at index i, so a reordering would store seasons under the wrong months.
constexpr std::array<std::string_view, 12> month_fields = {
    "JANSEASON", "FEBSEASON", "MARSEASON", "APRSEASON", "MAYSEASON", "JUNSEASON",
    "JULSEASON", "AUGSEASON", "SEPSEASON", "OCTSEASON", "NOVSEASON", "DECSEASON"};

// "ProjInfo.dbf" as its creator lays it out.
constexpr std::size_t header_length = 641;
// One deletion flag byte, then 8 + 5 + 20 + 20 + 20 for the text fields, 12 single-digit months, 2
// for the start month and 1 for the flag make 89.
constexpr std::size_t record_length = 89;
// 1 + 8 + 5 + 20 + 20 + 20 = 74: the month digits follow the deletion flag and the five text
// fields. These offsets hold for the full table alone; a table that lacks a month field has to be
// read by field name.
constexpr std::size_t months_offset = 74;
constexpr std::size_t start_offset = 86;
constexpr std::size_t set_offset = 88;

// The transcript gains a screen at each key wait, so counting this text gives the number of waits
// during which the question stood there, not the number of times it was drawn.
constexpr const char* question = "Season setup has not been saved - save? (Y/N/Esc) ";
constexpr const char* no_project =
    "No project has been defined.  Use Setup option #1 (Set up projects) first.";
constexpr const char* record_error = "Tabrix error finding projinfo record: ";
// The scrolling messages show in a field narrower than their text; these
// parts stay in view at the first step of the scroll.
constexpr const char* printer_message_part = "is not ready: printer may be off-line";
constexpr const char* not_saved_part = "setup not saved: the project record";

// A project record as the test stores it. `months` holds one character per
// month field, January first.
struct Project {
    std::string dir = "LAKE1";
    std::string wulk = "00412";
    std::string name = "Lake Alder";
    std::string district = "Northern District";
    std::string division = "Upper Basin Division";
    // 1 is Spring, 2 Summer, 4 Winter and 5 Holiday. append takes one character for each of the
    // twelve months, so the string must keep its full length.
    std::string months = "111111111111";
    // Two characters, right-aligned: "10" is October and " 1" is January.
    std::string start = "10";
    // Starts as "F" so that a "T" found after a run proves that the run saved the record.
    std::string set = "F";
};

// The real host, counting its reads, at the file position or at another
// (FaultyHostIo counts both as reads).
class CountingHostIo : public platform::RealHostIo {
public:
    // Counts before passing the call on, so a read that fails on the real host is counted as well.
    ssize_t read(int fd, void* buffer, size_t count) override {
        ++reads;
        return platform::RealHostIo::read(fd, buffer, count);
    }
    ssize_t read_at(int fd, void* buffer, size_t count, off_t offset) override {
        ++reads;
        return platform::RealHostIo::read_at(fd, buffer, count, offset);
    }

    // Public so that a test can set it back to zero between two runs and afterwards use the total
    // as the number of the read that is to fail.
    int reads = 0;
};

class SeasonSetup : public ::testing::Test {
protected:
    SeasonSetup() {
        common::GLOBALSREC record = record_.view();
        // The roles get differing colour pairs, foreground first, so that a cell's attribute tells
        // which role drew it. HIGHLIGHT is STATIC with its two colours swapped.
        record.set_ATTR(common::HELP, {0, 3});
        record.set_ATTR(common::STATUS, {14, 1});
        record.set_ATTR(common::FRAME, {11, 1});
        record.set_ATTR(common::STATIC, {7, 1});
        record.set_ATTR(common::HIGHLIGHT, {1, 7});
        record.set_ATTR(common::ALERT, {15, 4});
        // As the shell keeps it: the project table's texts, blank-filled.
        common::PROJINFO project;
        // The number of the project's record in the table, counted from 1. write_projects puts
        // another project first, so the current one is record 2, the record that the stored_
        // helpers read.
        project.PROJNUM = 2;
        project.PROJDIR = "LAKE1   ";
        project.PROJWULK = "00412";
        project.PROJNAME = "Lake Alder          ";
        project.DISTNAME = "Northern District   ";
        project.DIVNAME = "Upper Basin Division";
        record.set_CRNTPROJ(project);
        // The global view shares its storage with record_, which is why set_project_number can
        // write through a new view later and SETUPSEASONS still sees the number.
        common::GLOBALS = record;
    }

    // The body runs before the members are destroyed, so the global view is gone before record_
    // is. The idle hook goes too, because a test may have installed one that refers to this
    // fixture and to its own local variables.
    ~SeasonSetup() override {
        common::GLOBALS.reset();
        toolkit::ASSIGN_IDLE_HOOK({});
    }

    void set_project_number(std::int32_t number) {
        common::PROJINFO project = record_.view().CRNTPROJ();
        project.PROJNUM = number;
        record_.view().set_CRNTPROJ(project);
    }

    // The project table made by its creator, holding a first project and
    // then `project`, the current one.
    void write_projects(const Project& project) {
        ASSERT_EQ(CREATEPROJINFOFILE(), 0);
        Project other;
        other.dir = "OTHER";
        // Unlike the months of the projects under test, so a save that went to the wrong record
        // would change bytes that can be told apart.
        other.months = "432143214321";
        append({other, project}, {});
    }

    // Appends the projects to "ProjInfo.dbf", leaving out the fields that
    // the table lacks.
    void append(const std::vector<Project>& projects, const std::set<std::string>& absent) {
        // The table is filled through the engine while most checks read the raw file, so the two
        // ways of reaching a field confirm each other. The function returns void because the
        // ASSERT macros need that.
        engine::DFILE table;
        ASSERT_EQ(engine::TB_OPENDBF("ProjInfo.dbf", engine::TBLSINGLE, table), 0);
        for (const Project& project : projects) {
            // Blanks throughout: a blank first byte marks a dBASE record as not deleted, and a
            // field left out by `absent` adds nothing. The buffer also holds the shorter records
            // of a table with fields missing.
            std::vector<std::uint8_t> record(record_length, ' ');
            const auto put = [&](std::string_view field, std::string_view value) {
                if (absent.count(std::string(field)) != 0) return;
                char type = ' ';
                EXPECT_EQ(engine::TB_PUTVALUE(table, field, type, record, value), 0) << field;
            };
            put("PROJDIR", project.dir);
            put("PROJWULK", project.wulk);
            put("PROJNAME", project.name);
            put("DISTNAME", project.district);
            put("DIVNAME", project.division);
            for (std::size_t month = 0; month < month_fields.size(); ++month) {
                put(month_fields[month], project.months.substr(month, 1));
            }
            put("STARTMONTH", project.start);
            put("SEASONSSET", project.set);
            // Appending in list order fixes the record numbers: the first project of an empty
            // table becomes record 1, the second record 2.
            ASSERT_EQ(engine::TB_PUTREC(table, engine::DBAPPEND, record), 0);
        }
        ASSERT_EQ(engine::TB_CLOSEDBF(table), 0);
    }

    // SETUPSEASONS over the key script, with a transcript of its own.
    void run(const std::string& script) {
        // The old presenter must be gone before its transcript is emptied; emplace alone would
        // destroy it only afterwards. The emptied file lets a test that calls run several times
        // count the texts of the latest run.
        screen_.reset();
        system_.write_file("headless-transcript.txt", "");
        screen_.emplace(system_, script);
        SETUPSEASONS();
    }

    std::string table_bytes() const { return system_.read_file("ZARN/ProjInfo.dbf"); }
    // Record `number` (from 1) as the file holds it.
    std::string stored_record(int number) const {
        // Record 1 starts right after the header, at byte 641, and record 2 at 641 + 89 = 730. The
        // fixed length keeps whatever follows the last record out of the comparison.
        return table_bytes().substr(header_length + record_length * (number - 1), record_length);
    }
    std::string stored_months() const { return stored_record(2).substr(months_offset, 12); }
    std::string stored_start() const { return stored_record(2).substr(start_offset, 2); }
    std::string stored_set() const { return stored_record(2).substr(set_offset, 1); }

    std::string transcript() const { return screen_->transcript(); }

    zarn::testing::TempSystem system_;
    common::OwnedGlobals record_;
    // Declared last and so destroyed first, while the temporary system it was built on still
    // exists. It stays filled after run returns, which lets tests look at the final screen.
    std::optional<zarn::testing::HeadlessScreen> screen_;
};

// The table is made anew for each case, then the raw record is compared. Besides the seasons and
// the start month, the test holds the rest of the file's project data to its old bytes.
TEST_F(SeasonSetup, F10StoresTheSeasonsAndTheStartMonthTheKeysChose) {
    struct Case {
        const char* name;
        const char* months;  // as stored before
        const char* start;
        // Enter opens the pop-up on the month's present season, and a choice moves the highlight
        // on to the next month, from December round to January. In the pop-up End lands on Winter,
        // 4: Holiday, 5, can be kept but is not among the choices reached here.
        const char* script;
        // Stored digits are brought into 1 to 5 when loaded: "0 69$1x11111" is saved as
        // "115511111111", as 0, blanks and other characters become 1 while 6 and 9 become 5.
        const char* saved_months;
        // Just " 1" and "10" are accepted as start months; a blank field or " 5" is saved as "10".
        // The space bar moves the start to the highlighted month if that is January or October.
        const char* saved_start;
    };
    const Case cases[] = {
        {"January to Summer", "111111111111", "10", "<Enter><Down><Enter><F10>", "211111111111",
         "10"},
        {"space on January", "111111111111", "10", "<Key:32><F10>", "111111111111", " 1"},
        {"space on October", "111111111111", " 1", "<Up><Up><Up><Key:32><F10>", "111111111111",
         "10"},
        {"Enter on December opens December, then January", "111111111111", "10",
         "<End><Enter><Down><Down><Enter><Enter><Down><Enter><F10>", "211111111113", "10"},
        {"Up from January is December", "111111111111", "10", "<Up><Enter><Down><Enter><F10>",
         "111111111112", "10"},
        {"mouse and Ctrl-N open the pop-up", "111111111111", "10",
         "<Mouse1><MouseDown><Mouse1><Ctrl-N><End><Enter><F10>", "241111111111", "10"},
        {"Holiday kept when the pop-up is left", "511111111111", "10", "<Enter><Esc><F10>",
         "511111111111", "10"},
        {"Up from Holiday picks Winter", "511111111111", "10", "<Enter><Up><Enter><F10>",
         "411111111111", "10"},
        {"stored values out of range", "0 69$1x11111", "  ", "<F10>", "115511111111", "10"},
        {"start month other than 1 or 10", "111111111111", " 5", "<F10>", "111111111111", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(system_.host("ZARN/ProjInfo.dbf"));
        Project project;
        project.months = c.months;
        project.start = c.start;
        write_projects(project);
        const std::string first_before = stored_record(1);
        const std::string before = stored_record(2);
        run(c.script);
        EXPECT_EQ(stored_months(), c.saved_months);
        EXPECT_EQ(stored_start(), c.saved_start);
        // F10 sets the flag even when no key changed anything, as in the cases whose script is F10
        // alone.
        EXPECT_EQ(stored_set(), "T");
        EXPECT_EQ(stored_record(1), first_before);
        // The first 74 bytes are the deletion flag and the five text fields, which a save of the
        // seasons must leave as they were.
        EXPECT_EQ(stored_record(2).substr(0, months_offset), before.substr(0, months_offset));
    }
}

// A change is remembered when it is made, not found by comparing with the stored values: putting
// January back to Spring still brings the question. Picking the season a month already has, or the
// start month already set, does not count as a change.
TEST_F(SeasonSetup, EscAsksOnlyAfterAChangeAndTheAnswerDecides) {
    constexpr const char* change = "<Enter><Down><Enter>";  // January to Summer
    struct Case {
        const char* name;
        std::string script;
        // With the script end "<Esc>x<F10>N" the question is on the screen while x, F10 and N are
        // awaited, which makes 3. With "<Esc><Esc><Esc>N" the second Esc returns to the months and
        // the third asks again, which makes 2.
        int questions;  // key waits with the question on the screen
        bool saved;
    };
    const Case cases[] = {
        {"no change", "<Esc>", 0, false},
        {"pop-up left as it was", "<Enter><Enter><Enter><Esc><Esc>", 0, false},
        {"space on a month that cannot start the year", "<Down><Key:32><Esc>", 0, false},
        {"space on the start month already", "<Up><Up><Up><Key:32><Esc>", 0, false},
        {"Y", std::string(change) + "<Esc>Y", 1, true},
        {"lower-case y", std::string(change) + "<Esc>y", 1, true},
        {"N", std::string(change) + "<Esc>N", 1, false},
        {"other keys ask again", std::string(change) + "<Esc>x<F10>N", 3, false},
        {"Esc goes back to the screen", std::string(change) + "<Esc><Esc><F10>", 1, true},
        {"Esc, then asked again", std::string(change) + "<Esc><Esc><Esc>N", 2, false},
        {"changed back is still changed", std::string(change) + "<Up><Enter><Up><Enter><Esc>N", 1,
         false},
        {"space on January", "<Key:32><Esc>Y", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(system_.host("ZARN/ProjInfo.dbf"));
        write_projects(Project{});
        const std::string before = table_bytes();
        run(c.script);
        EXPECT_EQ(count_of(transcript(), question), c.questions);
        if (c.saved) {
            EXPECT_EQ(stored_set(), "T");
        } else {
            // Compares the whole file, header included, so leaving without a save must not touch
            // the table at all.
            EXPECT_EQ(table_bytes(), before);
        }
    }
}

TEST_F(SeasonSetup, DrawsTheHelpRowsHeadingsAndMonthLinesInTheirRoles) {
    Project project;
    project.months = "123451234512";
    write_projects(project);
    run("<Esc>");
    const zarn::testing::HeadlessScreen& screen = *screen_;
    // Fills a text to the 80 columns of a row, so the comparison also proves the rest of the row
    // blank. The text must not be longer than 80, or the subtraction wraps round.
    const auto padded = [](std::string text) { return text + std::string(80 - text.size(), ' '); };
    EXPECT_EQ(screen.row_text(1), padded("Press Esc to exit, F3 to print, F10 to save"));
    EXPECT_EQ(screen.row_text(24),
              padded("Use arrow keys to highlight choice; press ENTER to make selection"));
    EXPECT_EQ(screen.row_text(25),
              padded("Press space bar to make month highlighted the start of the reporting year"));
    // row_text counts rows from 1 but returns an ordinary string, so index 4 is column 5;
    // attribute_at takes column and row both from 1.
    EXPECT_EQ(screen.row_text(3).substr(4, 45), "Assign Survey Season to Each Reporting Month:");
    EXPECT_EQ(screen.row_text(5).substr(4, 53),
              "Project directory: LAKE1" + std::string(8, ' ') + "Project number: 00412");
    EXPECT_EQ(screen.row_text(6).substr(4, 34), "Project name: Lake Alder          ");
    // Between the frame's sides: the marker, the month in 18, the season in 7.
    EXPECT_EQ(screen.row_text(9).substr(13, 29),
              "\xB3  Month:" + std::string(12, ' ') + "Season:\xB3");
    EXPECT_EQ(screen.row_text(10).substr(13, 29),
              "\xB3  January" + std::string(11, ' ') + "Spring \xB3");
    // Month n stands on row 9 + n: May on 14, October on 19, December on 21. In "123451234512" the
    // 5th and 10th digits are 5, Holiday, and the 12th is 2, Summer.
    EXPECT_EQ(screen.row_text(14).substr(14, 27), "  May" + std::string(15, ' ') + "Holiday");
    // The stored start month 10 puts the marker on October, in the two columns that are blank
    // beside the other months.
    EXPECT_EQ(screen.row_text(19).substr(14, 27),
              "1\x10October" + std::string(11, ' ') + "Holiday");
    EXPECT_EQ(screen.row_text(21).substr(14, 27), "  December" + std::string(10, ' ') + "Summer ");
    // The frame is 27 wide inside: 2 for the marker, 18 for the month and 7 for the season.
    EXPECT_EQ(screen.row_text(8).substr(13, 29), "\xDA" + std::string(27, '\xC4') + "\xBF");
    EXPECT_EQ(screen.row_text(22).substr(13, 29), "\xC0" + std::string(27, '\xC4') + "\xD9");

    // Column 80 lies beyond the help text, so this checks that the help colour fills the row to
    // its end.
    EXPECT_EQ(screen.attribute_at(80, 1), toolkit::attribute_of(0, 3));
    EXPECT_EQ(screen.attribute_at(5, 3), toolkit::attribute_of(14, 1));
    EXPECT_EQ(screen.attribute_at(14, 8), toolkit::attribute_of(11, 1));
    // Columns 15 and 41 are the first and last inside the frame. January's row is included
    // although it was highlighted while Esc was awaited, so the highlight must be taken off on
    // leaving.
    for (int row = 10; row <= 21; ++row) {
        EXPECT_EQ(screen.attribute_at(15, row), toolkit::attribute_of(7, 1)) << "row " << row;
        EXPECT_EQ(screen.attribute_at(41, row), toolkit::attribute_of(7, 1)) << "row " << row;
    }
}

TEST_F(SeasonSetup, TheKeysMoveTheHighlightFromMonthToMonth) {
    write_projects(Project{});
    // At each key wait: the row whose month line is highlighted, 0 for none.
    std::vector<int> highlighted;
    // The hook looks at the screen before the awaited key is taken, so each entry shows the effect
    // of the keys before it.
    toolkit::ASSIGN_IDLE_HOOK([this, &highlighted] {
        int found = 0;
        for (int row = 10; row <= 21; ++row) {
            if (screen_->attribute_at(15, row) == toolkit::attribute_of(1, 7)) found = row;
        }
        highlighted.push_back(found);
    });
    // Fifteen keys give fifteen entries. The first, 10, is January before any key; End leads to
    // 21, and the Down after it wraps to 10. Left, F1 and the letter move nothing, hence the four
    // entries of 21 at the end.
    run("<Down><Down><Up><End><Down><Home><Up><PgUp><PgDn><MouseUp><MouseDown><Left><F1>a<Esc>");
    // January is row 10, December row 21.
    const std::vector<int> expected = {10, 11, 12, 11, 21, 10, 10, 21, 10, 21, 20, 21, 21, 21, 21};
    EXPECT_EQ(highlighted, expected);
}

TEST_F(SeasonSetup, F3PrintsTheSetUpOnTheScreenSavedOrNot) {
    const ScopedVariable printer("ZARN_PRINTER", system_.host("printer.txt"));
    // A fixed clock makes the printed date in the heading predictable.
    const ScopedVariable clock("ZARN_CLOCK", "2026-12-26 09:30:00");
    Project project;
    project.months = "111111511111";
    write_projects(project);
    const std::string before = table_bytes();
    // January starts the year and holds Summer, December Winter; printed, not saved.
    run("<Key:32><Enter><Down><Enter><End><Enter><End><Enter><F3><Esc>N");

    // Ten blanks and a month filled to 30 put the season in column 41, under the "Season" heading.
    const auto month_line = [](const std::string& month, const std::string& season) {
        return std::string(10, ' ') + month + std::string(30 - month.size(), ' ') + season;
    };
    // The project and district values are both filled to 32 characters, "Lake Alder" with 22
    // blanks and "Northern District" with 15, so that "WULK" and "Division" start in the same
    // column.
    std::vector<std::string> lines = {
        "",
        "",
        "",
        "",
        "     ZARN Seasonal Reporting Configuration     Printed: December 26, 2026",
        "",
        "     Project:  Lake Alder" + std::string(22, ' ') + "WULK: 00412",
        "",
        "     District: Northern District" + std::string(15, ' ') +
            "Division: Upper Basin Division",
        "",
        "",
        std::string(40, ' ') + "Survey",
        "          Month" + std::string(25, ' ') + "Season",
        "     " + std::string(45, '-'),
    };
    const std::vector<std::pair<std::string, std::string>> months = {
        {"January", "Summer"}, {"February", "Spring"}, {"March", "Spring"},
        {"April", "Spring"},   {"May", "Spring"},      {"June", "Spring"},
        {"July", "Holiday"},   {"August", "Spring"},   {"September", "Spring"},
        {"October", "Spring"}, {"November", "Spring"}, {"December", "Winter"}};
    for (const auto& [month, season] : months) {
        lines.push_back("");
        lines.push_back(month_line(month, season));
    }
    // The page ends with a form feed, and the loop below gives that line a carriage return and
    // line feed like the others.
    lines.insert(lines.end(), {"", "", "", "     Reporting year begins in January.", "\f"});
    std::string expected;
    for (const std::string& line : lines) expected += line + "\r\n";

    EXPECT_EQ(system_.read_file("printer.txt"), expected);
    // The printout took the seasons from the screen; after the N the table must still hold the old
    // ones.
    EXPECT_EQ(table_bytes(), before);
}

TEST_F(SeasonSetup, APrinterThatIsNotReadyIsToldAndGetsNothing) {
    write_projects(Project{});
    const std::string fifo = system_.host("lpt1");
    // Nothing reads from this FIFO. An ordinary open for writing would wait for a reader, so the
    // test would hang if the printer were opened that way.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const char* settings[] = {"", "/nonexistent/lpt1", fifo.c_str()};
    for (const char* setting : settings) {
        SCOPED_TRACE(setting);
        const ScopedVariable printer("ZARN_PRINTER", setting);
        // The x answers the printer message, and Esc then leaves the set-up, where nothing has
        // been changed.
        run("<F3>x<Esc>");
        EXPECT_EQ(count_of(transcript(), printer_message_part), 1);
        EXPECT_GE(count_of(transcript(), "*** beep"), 1);
    }
}

TEST_F(SeasonSetup, AProjectNumberOutsideTheTableShowsNoScreen) {
    write_projects(Project{});
    const std::string before = table_bytes();
    // 65537 would be record 1 if it were cut to 16 bits.
    for (const std::int32_t number : {0, -1, 3, 65537}) {
        SCOPED_TRACE(number);
        // The table holds records 1 and 2, so 0 and -1 lie below it and 3 is the first number past
        // its end.
        set_project_number(number);
        run("x");
        EXPECT_EQ(count_of(transcript(), no_project), 1);
        EXPECT_EQ(count_of(transcript(), "Assign Survey Season"), 0);
        EXPECT_EQ(table_bytes(), before);
    }
}

TEST_F(SeasonSetup, AMissingProjectTableShowsItsCodeAndWaitsForEnter) {
    // No table was written for this test. The letter does not end the wait, so there is a second
    // one, which Enter ends.
    run("a<Enter>");
    EXPECT_EQ(count_of(transcript(), "*** beep"), 1);
    EXPECT_EQ(count_of(transcript(), "\n2\n"), 2);  // both key waits show the code
    EXPECT_FALSE(system_.exists("ZARN/ProjInfo.dbf"));
}

TEST_F(SeasonSetup, ARecordThatCouldNotBeReadIsNeverWritten) {
    write_projects(Project{});
    const std::string before = table_bytes();
    // The last host read of a run that only opens and leaves is the one that
    // fetches the project's record; a second run counts it without the reads
    // of first use (the settings).
    CountingHostIo counting;
    {
        // The inner block takes the counting host out again before the failing one is installed.
        const platform::ScopedHostIo installed(counting);
        run("<Esc>");
        // The first run has done the reads of first use, so the count of the second fits the later
        // runs, which do not repeat them.
        counting.reads = 0;
        run("<Esc>");
    }
    // With a count of zero there would be no read to fail, and the runs below would prove nothing.
    ASSERT_GT(counting.reads, 0);
    // Both ways to a save are tried: F10, and Esc answered with Y after January was changed. The
    // first Enter answers the record error, and the last x the message that nothing was saved.
    for (const char* script : {"<Enter><F10>x", "<Enter><Enter><Down><Enter><Esc>Yx"}) {
        SCOPED_TRACE(script);
        // Only that read fails: the record could be written afterwards.
        zarn::testing::FaultyHostIo failing_read;
        failing_read.fail(zarn::testing::HostOp::read, EIO, counting.reads);
        const platform::ScopedHostIo installed(failing_read);
        run(script);
        // The error line stays on row 1 under the screen drawn after it.
        EXPECT_GE(count_of(transcript(), record_error), 1);
        EXPECT_EQ(count_of(transcript(), not_saved_part), 1);
        EXPECT_EQ(table_bytes(), before);
    }
}

TEST_F(SeasonSetup, AWriteThatFailsIsReported) {
    write_projects(Project{});
    zarn::testing::FaultyHostIo full_disk;
    full_disk.fill_disk_after(0);
    // Installed after write_projects, so the table itself is complete and just the set-up's own
    // writes meet the full disk.
    const platform::ScopedHostIo installed(full_disk);
    run("<F10>x");
    EXPECT_EQ(count_of(transcript(), "Disk write error"), 1);
}

TEST_F(SeasonSetup, FieldsTheTableLacksAreReportedAndTheOthersSaved) {
    // A project table without MARSEASON and SEASONSSET.
    engine::FIELDS fields{};
    std::int16_t count = 0;
    const auto add = [&](std::string_view name, char type, std::uint8_t width) {
        // count is both the next free place and the number of fields so far, so it goes up only
        // after a field was built. The full list comes to 5 + 11 + 1 = 17.
        ASSERT_EQ(engine::TB_BUILDFIELD(name, type, width, 0, fields[count]), 0);
        ++count;
    };
    add("PROJDIR", 'C', 8);
    add("PROJWULK", 'C', 5);
    add("PROJNAME", 'C', 20);
    add("DISTNAME", 'C', 20);
    add("DIVNAME", 'C', 20);
    for (const std::string_view field : month_fields) {
        if (field != "MARSEASON") add(field, 'N', 1);
    }
    add("STARTMONTH", 'N', 2);
    ASSERT_EQ(engine::TB_CREATEDBF("ProjInfo.dbf", count, fields), 0);
    Project other;
    Project current;
    // Summer or Spring would not do as well here: from 3, one step down in the pop-up gives 4, a
    // value that no stored month has.
    current.months = "333333333333";
    append({other, current}, {"MARSEASON", "SEASONSSET"});

    run("<Enter><Down><Enter><F10>x");
    // A beep for the month that cannot be loaded; one report for the save.
    EXPECT_EQ(count_of(transcript(), "*** beep"), 1);
    EXPECT_EQ(count_of(transcript(), "Not found"), 1);
    engine::DFILE table;
    ASSERT_EQ(engine::TB_OPENDBF("ProjInfo.dbf", engine::TBLSINGLE, table), 0);
    std::vector<std::uint8_t> record(record_length, 0);
    std::int16_t status = 0;
    ASSERT_EQ(engine::TB_GETREC(table, 2, record, status), 0);
    // Reads by field name through the engine, because without MARSEASON the later fields lie one
    // byte earlier and the fixed offsets no longer fit.
    const auto value = [&](std::string_view field) {
        char type = ' ';
        std::string text;
        EXPECT_EQ(engine::TB_VALUE(table, field, type, record, text), 0) << field;
        return text;
    };
    EXPECT_EQ(value("JANSEASON"), "4");
    EXPECT_EQ(value("FEBSEASON"), "3");
    // STARTMONTH comes after the missing month in the record, so this shows that the save went on
    // past the field it could not find.
    EXPECT_EQ(value("STARTMONTH"), "10");
    engine::TB_CLOSEDBF(table);
}

}  // namespace
}  // namespace zarn::setup
