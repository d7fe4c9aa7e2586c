// The install step: a new installation, the repair of what a failed run left,
// a failure at any write reported by the file's name with no file left half
// written, and the command line.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "install/installation.h"
#include "platform/host_io.h"
#include "platform/password.h"
#include "platform/settings.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_system.h"
#include "tests/support/write_failures.h"

namespace zarn::install {
namespace {

namespace fs = std::filesystem;
using testing::HostOp;
using testing::TempSystem;

constexpr const char* printer_definitions = "Line printer | 27 15 | 18\nPlain | |\n";

// Each password hash of a new installation, and the password it is of.
struct DefaultPassword {
    const char* key;
    const char* password;
};
constexpr DefaultPassword default_passwords[] = {
    {"DELETE_PASSWORD_HASH", "KOPRAT"},
    {"RESET_PASSWORD_HASH", "QUOBANTY"},
    {"BACKUP_DELETE_PASSWORD_HASH", "BRAMTOK"},
};

// The printer table of printer_definitions: a header of three fields, two
// records of 101 bytes, the first of the line printer, and the end mark.
bool is_printer_table(const std::string& bytes) {
    constexpr std::size_t header_length = 32 * 4 + 1;
    constexpr std::size_t record_length = 1 + 40 + 30 + 30;
    return bytes.size() >= header_length + 2 * record_length + 1 && bytes[4] == 2 &&
           bytes.substr(header_length, 13) == " Line printer";
}

mode_t permissions_of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A data folder and two programs to install, beside the home the
// installation goes to.
class Installation : public ::testing::Test {
protected:
    Installation() {
        temp_.make_directory("data");
        temp_.make_directory("build");
        temp_.write_file("data/MenuHelp.txt", "the help lines\r\n");
        temp_.write_file("data/Printers.txt", printer_definitions);
        temp_.write_file("build/zarn", "the shell's program");
        temp_.write_file("build/Z", "the start command");
        options_.home = temp_.host("home");
        options_.data = temp_.host("data");
        options_.programs = {temp_.host("build/zarn"), temp_.host("build/Z")};
    }

    bool run_install() {
        errors_.str("");
        return install(options_, errors_);
    }

    std::string installed(const std::string& name) const {
        return temp_.read_file("home/ZARN/" + name);
    }
    std::string settings_path() const { return temp_.host("home/ZARN/Zarn.ini"); }
    platform::Settings settings() const { return platform::Settings::parse(installed("Zarn.ini")); }

    // Everything a complete installation holds, its settings checked key by
    // key (the hashes' salts differ from run to run).
    void expect_complete() const {
        EXPECT_EQ(temp_.names("home"), (std::vector<std::string>{"A", "B", "ZARN"}));
        EXPECT_EQ(
            temp_.names("home/ZARN"),
            (std::vector<std::string>{"MenuHelp.txt", "Printers.dbf", "Z", "Zarn.ini", "zarn"}));
        const platform::Settings read = settings();
        EXPECT_EQ(read.get("DRIVE_A"), temp_.host("home/A"));
        EXPECT_EQ(read.get("DRIVE_B"), temp_.host("home/B"));
        EXPECT_EQ(read.get("PRINTER"), temp_.host("home/LPT1.TXT"));
        for (const DefaultPassword& password : default_passwords) {
            SCOPED_TRACE(password.key);
            EXPECT_TRUE(platform::password_matches(password.password, read.get(password.key)));
        }
        EXPECT_EQ(permissions_of(settings_path()), 0600u);
        EXPECT_EQ(installed("MenuHelp.txt"), "the help lines\r\n");
        EXPECT_EQ(installed("zarn"), "the shell's program");
        EXPECT_EQ(installed("Z"), "the start command");
        EXPECT_TRUE(is_printer_table(installed("Printers.dbf")));
    }

    TempSystem temp_;
    Options options_;
    std::ostringstream errors_;
};

TEST_F(Installation, ANewInstallationGetsItsFoldersSettingsDataAndProgramCopies) {
    ASSERT_TRUE(run_install()) << errors_.str();
    EXPECT_EQ(errors_.str(), "");
    expect_complete();
    for (const char* program : {"zarn", "Z"}) {
        SCOPED_TRACE(program);
        const std::string path = temp_.host("home/ZARN/") + program;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));  // a copy, never a link
        EXPECT_NE(permissions_of(path) & S_IXUSR, 0u);
    }
    const std::string text = installed("Zarn.ini");
    EXPECT_NE(text.find("# The password that the file maintenance asks for"), std::string::npos);
    EXPECT_NE(text.find("#RESET_HIDDEN_KEY=Alt+K\n"), std::string::npos);
}

TEST_F(Installation, ARerunUpdatesTheProgramsAndKeepsWhatTheInstallationMadeItsOwn) {
    ASSERT_TRUE(run_install()) << errors_.str();
    const std::string own_settings =
        "DRIVE_A=/media/floppy\nDELETE_PASSWORD_HASH=\n" + installed("Zarn.ini");
    temp_.write_file("home/ZARN/Zarn.ini", own_settings);
    ::chmod(settings_path().c_str(), 0644);
    temp_.write_file("home/ZARN/MenuHelp.txt", "help lines edited by hand\r\n");
    temp_.write_file("home/ZARN/Printers.dbf", "a printer table of Setup's");
    temp_.write_file("build/zarn", "the shell, built again");

    ASSERT_TRUE(run_install()) << errors_.str();
    EXPECT_EQ(installed("zarn"), "the shell, built again");
    EXPECT_EQ(installed("Zarn.ini"), own_settings);
    EXPECT_EQ(permissions_of(settings_path()), 0600u);  // it holds password hashes
    EXPECT_EQ(installed("MenuHelp.txt"), "help lines edited by hand\r\n");
    EXPECT_EQ(installed("Printers.dbf"), "a printer table of Setup's");
}

TEST_F(Installation, ARerunMendsEmptyFilesAndAddsMissingKeysKeepingTheUsersValues) {
    struct Case {
        const char* left;
        std::string settings;
    };
    const Case cases[] = {
        {"every file empty", ""},
        {"blank settings", " \n\n"},
        {"settings without the backup password and the printer",
         "# mine\nDRIVE_A=/media/floppy\nDRIVE_B=/media/b\ndelete_password_hash = \n"
         "RESET_PASSWORD_HASH=*\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        fs::remove_all(temp_.host("home"));
        temp_.make_directory("home/ZARN");
        temp_.write_file("home/ZARN/Zarn.ini", c.settings);
        for (const char* name : {"MenuHelp.txt", "Printers.dbf", "zarn", "Z"}) {
            temp_.write_file(std::string("home/ZARN/") + name, "");
        }
        ASSERT_TRUE(run_install()) << errors_.str();
        if (c.settings.find("mine") == std::string::npos) {
            expect_complete();
            continue;
        }
        const std::string text = installed("Zarn.ini");
        EXPECT_EQ(text.substr(0, c.settings.size()), c.settings);
        const platform::Settings read = settings();
        EXPECT_EQ(read.get("DRIVE_A"), "/media/floppy");
        EXPECT_EQ(read.get("DRIVE_B"), "/media/b");
        EXPECT_EQ(read.get("DELETE_PASSWORD_HASH"), "");
        EXPECT_EQ(read.get("RESET_PASSWORD_HASH"), "*");
        EXPECT_EQ(read.get("PRINTER"), temp_.host("home/LPT1.TXT"));
        EXPECT_TRUE(platform::password_matches("BRAMTOK", read.get("BACKUP_DELETE_PASSWORD_HASH")));
        EXPECT_EQ(permissions_of(settings_path()), 0600u);
        EXPECT_EQ(installed("MenuHelp.txt"), "the help lines\r\n");
        EXPECT_EQ(installed("zarn"), "the shell's program");
    }
}

// The files of a complete installation and what each holds when it is whole.
bool whole(const TempSystem& temp, const std::string& name) {
    const std::string path = "home/ZARN/" + name;
    if (!temp.exists(path)) return false;
    const std::string bytes = temp.read_file(path);
    if (name == "Zarn.ini") {
        // Every key with a value; the hashes are checked against their
        // passwords where a whole installation is (each check takes its time).
        const platform::Settings read = platform::Settings::parse(bytes);
        for (const char* key : {"DRIVE_A", "DRIVE_B", "PRINTER"}) {
            if (read.get(key).empty()) return false;
        }
        for (const DefaultPassword& password : default_passwords) {
            if (read.get(password.key).rfind('$', 0) != 0) return false;
        }
        return true;
    }
    if (name == "MenuHelp.txt") return bytes == "the help lines\r\n";
    if (name == "Printers.dbf") return is_printer_table(bytes);
    if (name == "zarn") return bytes == "the shell's program";
    return bytes == "the start command";
}

TEST_F(Installation, EveryFailedWriteIsReportedByNameAndLeavesNoFileHalfWritten) {
    const auto fresh_install = [this] {
        fs::remove_all(temp_.host("home"));
        run_install();
    };
    const std::vector<testing::InjectedFailure> all = testing::write_failures(
        fresh_install, {HostOp::open, HostOp::write, HostOp::sync, HostOp::close, HostOp::replace},
        EIO);
    // Every failing call of the seam is taken, and the disk filling up at
    // its first bytes and then every 149 bytes on, which cuts each file
    // somewhere (each run makes a new installation: its three password
    // hashes take their time).
    std::vector<testing::InjectedFailure> failures;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool disk_full = all[i].description.rfind("the disk full", 0) == 0;
        if (!disk_full || i % 149 == 0 || i < 3) failures.push_back(all[i]);
    }
    const char* const names[] = {"Zarn.ini", "MenuHelp.txt", "Printers.dbf", "zarn", "Z"};
    for (const testing::InjectedFailure& failure : failures) {
        SCOPED_TRACE(failure.description);
        fs::remove_all(temp_.host("home"));
        testing::FaultyHostIo faulty;
        failure.arm(faulty);
        bool ok = false;
        {
            const platform::ScopedHostIo installed(faulty);
            ok = run_install();
        }
        const std::string errors = errors_.str();
        bool any_missing = false;
        for (const char* name : names) {
            SCOPED_TRACE(name);
            const std::string path = "home/ZARN/" + std::string(name);
            // Whole, or not there at all, and then said by its name.
            if (!whole(temp_, name)) {
                any_missing = true;
                EXPECT_FALSE(temp_.exists(path)) << "half written";
                EXPECT_NE(errors.find(temp_.host(path)), std::string::npos) << errors;
            }
        }
        EXPECT_EQ(ok, !any_missing) << errors;
        // Only the installation's files and folders: no temporary is left.
        for (const std::string& name : temp_.names("home/ZARN")) {
            EXPECT_NE(name.front(), '.') << name;
            EXPECT_NE(name.front(), '~') << name;
        }
        // The next run, on a disk with room, completes the installation.
        ASSERT_TRUE(run_install()) << errors_.str();
        for (const char* name : names) EXPECT_TRUE(whole(temp_, name)) << name;
    }
    expect_complete();
}

// --- The command line, through the program ------------------------------

class CommandLine : public ::testing::Test {
protected:
    testing::Ran run(const std::vector<std::string>& words) const {
        std::vector<std::string> command = {ZARN_INSTALL_PATH};
        command.insert(command.end(), words.begin(), words.end());
        return testing::run_command(command, temp_.root());
    }
    // Everything in the temporary folder but the output of the run.
    std::vector<std::string> made() const {
        std::vector<std::string> names = temp_.names("");
        std::erase(names, "output.txt");
        std::erase(names, "ZARN");
        std::erase(names, "A");
        std::erase(names, "B");
        return names;
    }

    TempSystem temp_;
};

TEST_F(CommandLine, HelpPrintsTheUsageAndMakesNothing) {
    const std::vector<std::vector<std::string>> command_lines = {
        {"--help"}, {"-h"}, {temp_.host("home"), "--help"}};
    for (const std::vector<std::string>& words : command_lines) {
        SCOPED_TRACE(words.front());
        const testing::Ran ran = run(words);
        EXPECT_EQ(ran.exit_code, 0);
        EXPECT_EQ(ran.output.rfind("usage: zarn-install HOME [--data DIR] [PROGRAM...]\n", 0), 0u)
            << ran.output;
        EXPECT_TRUE(made().empty());
    }
}

TEST_F(CommandLine, AWrongCommandLineIsAnErrorThatMakesNothing) {
    const struct {
        std::vector<std::string> words;
        const char* said;
    } cases[] = {
        {{}, "no HOME given"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{temp_.host("home"), "-x"}, "unknown option -x"},
        {{temp_.host("home"), "--data"}, "--data needs a folder"},
        {{temp_.host("home"), "--data", temp_.host("no-data")}, "no data folder"},
        {{temp_.host("home"), temp_.host("no-program")}, "no program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const testing::Ran ran = run(c.words);
        EXPECT_EQ(ran.exit_code, 2);
        EXPECT_NE(ran.output.find(std::string("zarn-install: ") + c.said), std::string::npos)
            << ran.output;
        EXPECT_TRUE(made().empty());
    }
}

TEST_F(CommandLine, ANameAfterTheEndOfTheOptionsIsTheHome) {
    const testing::Ran ran = run({"--", temp_.host("-home")});
    EXPECT_EQ(ran.exit_code, 0) << ran.output;
    EXPECT_TRUE(temp_.exists("-home/ZARN/Zarn.ini"));
}

}  // namespace
}  // namespace zarn::install
