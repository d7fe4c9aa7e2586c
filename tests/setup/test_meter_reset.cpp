// The meter reset, in-process on the headless presenter: its three guards
// (the hidden key, the password, the question), the typed year, and which
// years' tables it erases and which it makes again.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/utils.h"
#include "platform/password.h"
#include "platform/settings.h"
#include "setup/operations.h"
#include "tests/setup/table_layout.h"
#include "tests/support/headless_screen.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"
#include "toolkit/screen.h"
#include "toolkit/strings.h"

namespace zarn::setup {
namespace {

using zarn::testing::ScopedVariable;

constexpr const char* seasonal_dir = "ZARN/PROJ1/SeasData";
constexpr const char* password_prompt = "Password ";
constexpr const char* year_prompt = "Begin reset of meter in year ";
constexpr const char* wrong_password = "Password does not match.  ";
constexpr const char* question = "Are you sure? ";
// The message scrolls through a field of 40 characters: its start shows.
constexpr const char* not_found_start = "The meter data for the year could not be";

// The four files of a year: its two tables and their indexes.
std::vector<std::string> year_files(const std::string& year) {
    return {"METER" + year + ".DBF", "METER" + year + ".NDX", "RECUSE" + year + ".DBF",
            "RECUSE" + year + ".NDX"};
}

bool contains(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

class MeterReset : public ::testing::Test {
protected:
    MeterReset() {
        system_.make_directory(seasonal_dir);
        common::GLOBALSREC record = record_.view();
        record.set_ATTR(common::ALERT, {15, 4});
        record.set_ATTR(common::FRAME, {14, 1});
        common::PROJINFO project;
        project.PROJNUM = 1;
        project.PROJDIR = "PROJ1   ";
        record.set_CRNTPROJ(project);
        common::GLOBALS = record;
        system_.write_file(std::string(seasonal_dir) + "/Seasons.dbf", "the seasons");
    }
    ~MeterReset() override { common::GLOBALS.reset(); }

    // A year's four files, each holding old contents of its own.
    void make_year(const std::string& year) const {
        for (const std::string& name : year_files(year)) {
            system_.write_file(std::string(seasonal_dir) + "/" + name, "old " + name);
        }
    }

    // Every file of the seasonal-data directory by its upper-case name, with
    // its contents.
    std::map<std::string, std::string> seasonal_files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(system_.host(seasonal_dir))) {
            const std::string name = entry.path().filename().string();
            files[toolkit::UPPER(name)] = system_.read_file(std::string(seasonal_dir) + "/" + name);
        }
        return files;
    }

    // RESETMETER with the keys of `script`; what it added to the transcript
    // (which one test's screens share).
    std::string reset(const std::string& script) {
        zarn::testing::HeadlessScreen screen(system_, script);
        const std::size_t earlier = screen.transcript().size();
        RESETMETER();
        return screen.transcript().substr(earlier);
    }

    zarn::testing::TempSystem system_;
    common::OwnedGlobals record_;
    ScopedVariable clock_{"ZARN_CLOCK", "2026-05-04 10:30:00"};
    ScopedVariable hidden_key_{"ZARN_RESET_HIDDEN_KEY", std::nullopt};
    ScopedVariable hash_{"ZARN_RESET_PASSWORD_HASH", platform::make_password_hash("QUOBANTY")};
};

TEST_F(MeterReset, TheWarningIsWrittenInTheAlertColoursAndEnterEndsIt) {
    make_year("26");
    const auto before = seasonal_files();
    zarn::testing::HeadlessScreen screen(system_, "<Enter>");
    RESETMETER();
    struct Line {
        int column;
        int row;
        std::string text;
    };
    const Line lines[] = {{20, 10, "******** WARNING *********"},
                          {15, 12, "This operation is not reversable."},
                          {15, 13, "Contact Visitation Coordinator before proceeding."},
                          {15, 14, "Press ENTER to exit."}};
    for (const Line& line : lines) {
        SCOPED_TRACE("row " + std::to_string(line.row));
        const std::string row = screen.row_text(line.row);
        EXPECT_EQ(row.substr(0, line.column - 1), std::string(line.column - 1, ' '));
        EXPECT_EQ(row.substr(line.column - 1),
                  line.text + std::string(81 - line.column - line.text.size(), ' '));
        for (int column = line.column; column < line.column + static_cast<int>(line.text.size());
             ++column) {
            ASSERT_EQ(screen.attribute_at(column, line.row), toolkit::attribute_of(15, 4));
        }
    }
    EXPECT_FALSE(contains(screen.transcript(), password_prompt));
    EXPECT_EQ(seasonal_files(), before);
}

// The hidden key as the setting gives it; only that chord leads on to the
// password (here left with Esc, so nothing is reset either way).
TEST_F(MeterReset, OnlyTheHiddenKeyLeadsPastTheWarning) {
    make_year("26");
    const auto before = seasonal_files();
    struct Case {
        std::optional<std::string> setting;
        std::string key;
        bool leads_on;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "<Alt-K>", true},
        {std::nullopt, "<Enter>", false},
        {std::nullopt, "k", false},
        {std::nullopt, "K", false},
        {std::nullopt, "<Key:11>", false},  // Ctrl+K
        {std::nullopt, "<Alt-J>", false},
        {std::nullopt, "<Esc>", false},
        {"Alt+K", "<Alt-K>", true},
        {"ALT-K", "<Alt-K>", true},
        {" alt+q ", "<Alt-Q>", true},
        {"alt-q", "<Alt-K>", false},
        {"Alt+Z", "<Alt-Z>", true},
        // A value of another form lets no key past.
        {"", "<Alt-K>", false},
        {"K", "<Alt-K>", false},
        {"Ctrl+K", "<Alt-K>", false},
        {"Ctrl+K", "<Key:11>", false},
        {"Alt+KK", "<Alt-K>", false},
        {"Alt K", "<Alt-K>", false},
        {"Alt+1", "<Alt-K>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("setting '" + c.setting.value_or("(none)") + "', key " + c.key);
        ScopedVariable setting("ZARN_RESET_HIDDEN_KEY", c.setting);
        const std::string transcript = reset(c.key + "<Esc><Enter>");
        EXPECT_EQ(contains(transcript, password_prompt), c.leads_on) << transcript;
        EXPECT_EQ(contains(transcript, wrong_password), c.leads_on);
        EXPECT_EQ(seasonal_files(), before);
    }
}

// After a refused password the year is never asked for: the keys that follow
// would otherwise reset year 26.
TEST_F(MeterReset, AWrongOrMissingPasswordChangesNothing) {
    make_year("26");
    const auto before = seasonal_files();
    struct Case {
        const char* entry;
        std::optional<std::string> hash;
    };
    const std::string quobanty = platform::make_password_hash("QUOBANTY");
    const std::vector<Case> cases = {
        {"WRONG<Enter>", quobanty},
        {"quobanty<Enter>", quobanty},
        {"QUOBANTYX<Enter>", quobanty},
        {"<Esc>", quobanty},
        {"QUOBANTY<Esc>", quobanty},
        {"<Enter>", quobanty},
        // Not even the empty password's own hash lets the empty entry pass.
        {"<Enter>", platform::make_password_hash("")},
        {"<Esc>", platform::make_password_hash("")},
        // Without a hash no password passes.
        {"QUOBANTY<Enter>", ""},
        {"QUOBANTY<Enter>", std::nullopt},
        {"QUOBANTY<Enter>", "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("entry ") + c.entry + ", hash '" + c.hash.value_or("(none)") +
                     "'");
        ScopedVariable hash("ZARN_RESET_PASSWORD_HASH", c.hash);
        const std::string transcript =
            reset(std::string("<Alt-K>") + c.entry + "26<Enter>y<Enter>");
        EXPECT_TRUE(contains(transcript, wrong_password)) << transcript;
        EXPECT_FALSE(contains(transcript, year_prompt));
        EXPECT_EQ(seasonal_files(), before);
    }
}

// Only two digits naming a year with a meter table go on. The decoy tables
// stand where a year text used as typed would find one: "5" would then reset
// every year from 05, "ab" and "-1" every year from 00.
TEST_F(MeterReset, AYearThatIsNotTwoDigitsWithTablesIsRefused) {
    make_year("24");
    make_year("26");
    for (const char* decoy : {"Meter5.dbf", "MeterAB.dbf", "Meter-1.dbf", "Meter.dbf"}) {
        system_.write_file(std::string(seasonal_dir) + "/" + decoy, "decoy");
    }
    const auto before = seasonal_files();
    const std::vector<std::string> years = {
        "25<Enter>",  // two digits, but the year has no tables
        "5<Enter>",  "123<Enter>", "ab<Enter>", "AB<Enter>", "-1<Enter>",
        " 5<Enter>", "..<Enter>",  "*<Enter>",  "<Enter>",   "<Esc>",
    };
    for (const std::string& year : years) {
        SCOPED_TRACE("year " + year);
        const std::string transcript = reset("<Alt-K>QUOBANTY<Enter>" + year + "y<Enter>");
        EXPECT_TRUE(contains(transcript, year_prompt));
        EXPECT_TRUE(contains(transcript, not_found_start)) << transcript;
        EXPECT_FALSE(contains(transcript, question));
        EXPECT_EQ(seasonal_files(), before);
    }
}

TEST_F(MeterReset, NoAtTheQuestionChangesNothing) {
    make_year("24");
    make_year("26");
    const auto before = seasonal_files();
    const std::string transcript = reset("<Alt-K>QUOBANTY<Enter>24<Enter>n<Enter>");
    EXPECT_TRUE(contains(transcript, question)) << transcript;
    EXPECT_EQ(seasonal_files(), before);
}

// Today is in 2026. The typed year's tables are made again, empty; the
// tables of every later year up to 26 are erased; all else stays.
TEST_F(MeterReset, TheTypedYearIsMadeAgainAndTheLaterYearsErased) {
    struct Case {
        std::string typed;
        std::vector<std::string> existing;
        std::vector<std::string> erased;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"24", {"23", "24", "25", "26"}, {"25", "26"}, {"23"}},
        {"26", {"25", "26"}, {}, {"25"}},
        // After today's year, only that year.
        {"27", {"26", "27", "28"}, {}, {"26", "28"}},
        // Two-digit years: 98 lies after 26.
        {"98", {"05", "26", "98", "99"}, {}, {"05", "26", "99"}},
        // From 00 every year up to 26, whether it had tables or not.
        {"00", {"00", "05", "26", "27"}, {"05", "26"}, {"27"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("year " + c.typed);
        std::filesystem::remove_all(system_.host(seasonal_dir));
        system_.make_directory(seasonal_dir);
        system_.write_file(std::string(seasonal_dir) + "/Seasons.dbf", "the seasons");
        for (const std::string& year : c.existing) make_year(year);
        const auto before = seasonal_files();

        const std::string transcript =
            reset("<Alt-K>QUOBANTY<Enter>" + c.typed + "<Enter>y<Enter>");
        EXPECT_TRUE(contains(transcript, question));
        EXPECT_FALSE(contains(transcript, "QUOBANTY")) << "the password was shown";

        const auto after = seasonal_files();
        std::set<std::string> expected_names = {"SEASONS.DBF"};
        for (const std::string& year : c.kept) {
            for (const std::string& name : year_files(year)) {
                expected_names.insert(name);
                EXPECT_EQ(after.at(name), before.at(name)) << name;
            }
        }
        for (const std::string& name : year_files(c.typed)) expected_names.insert(name);
        std::set<std::string> names;
        for (const auto& [name, contents] : after) names.insert(name);
        EXPECT_EQ(names, expected_names);
        EXPECT_EQ(after.at("SEASONS.DBF"), "the seasons");

        const std::vector<std::string> typed = year_files(c.typed);
        const testing::TableLayout meter = testing::read_layout(after.at(typed[0]));
        EXPECT_EQ(meter.header_length, 1313);
        EXPECT_EQ(meter.record_count, 0);
        EXPECT_EQ(meter.fields, testing::meter_fields());
        const testing::TableLayout recuse = testing::read_layout(after.at(typed[2]));
        EXPECT_EQ(recuse.header_length, 1633);
        EXPECT_EQ(recuse.record_count, 0);
        EXPECT_EQ(recuse.fields, testing::recuse_fields());
        // New, empty indexes with their own key lengths.
        const std::string meter_index = after.at(typed[1]);
        const std::string recuse_index = after.at(typed[3]);
        ASSERT_EQ(meter_index.size(), 1024u);
        ASSERT_EQ(recuse_index.size(), 1024u);
        EXPECT_EQ(meter_index[12], 32);
        EXPECT_EQ(recuse_index[12], 9);
    }
}

// A new installation's settings: the hash of the default password, and the
// hidden key left to its default (the line is there, but commented out).
TEST(MeterResetInstall, ANewInstallationTakesTheDefaultPassword) {
    const zarn::testing::TempSystem system;
    const ScopedVariable hash("ZARN_RESET_PASSWORD_HASH", std::nullopt);
    const ScopedVariable key("ZARN_RESET_HIDDEN_KEY", std::nullopt);
    std::string program = ZARN_INSTALL_PATH;
    std::string home = system.host("installed");
    char* argv[] = {program.data(), home.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const platform::Settings settings = platform::Settings::load(home + "/ZARN");
    const std::string installed = settings.get("RESET_PASSWORD_HASH");
    EXPECT_TRUE(platform::password_matches("QUOBANTY", installed)) << installed;
    EXPECT_FALSE(platform::password_matches("KOPRAT", installed));
    EXPECT_FALSE(settings.find("RESET_HIDDEN_KEY"));
    EXPECT_TRUE(
        contains(system.read_file("installed/ZARN/Zarn.ini"), "\n#RESET_HIDDEN_KEY=Alt+K\n"));
}

}  // namespace
}  // namespace zarn::setup
