/*
 * Prepares the project that the maintenance tests work on and compares folders before and after.
 * The constructor makes the directories and fills a globals record, which it then installs as
 * common::GLOBALS; the destructor takes it away again. Folder contents travel as Files maps from
 * upper-case name to bytes: files_in reads one, only narrows it, rewrite_folder puts it back on
 * disk and same_files compares two.
 */
#include "tests/maintenance/maintenance_fixture.h"

#include <filesystem>
#include <vector>

#include "common/utils.h"
#include "platform/password.h"
#include "tests/maintenance/year_tables.h"
#include "toolkit/files.h"
#include "toolkit/strings.h"

namespace zarn::testing {

MaintenanceTest::MaintenanceTest()
    : hash_("ZARN_BACKUP_DELETE_PASSWORD_HASH", platform::make_password_hash("BRAMTOK")) {
    system_.make_directory("ZARN/PROJ1");
    system_.make_directory(input_dir);
    system_.make_directory("ZARN/PROJ1/LoadData");
    system_.make_directory(seasonal_dir);
    common::GLOBALSREC record = record_.view();
    record.set_ATTR(common::BACKGROUND, background_colours);
    record.set_ATTR(common::STATIC, static_colours);
    record.set_ATTR(common::ALERT, alert_colours);
    record.set_ATTR(common::ERROR, error_colours);
    record.set_ATTR(common::FRAME, frame_colours);
    common::PROJINFO project;
    project.PROJNUM = 1;
    project.PROJDIR = "PROJ1   ";  // as a table field gives it, blank-filled
    record.set_CRNTPROJ(project);
    // Installed last, when colours and project are filled in.
    common::GLOBALS = record;
}

// The body runs before the members are destroyed, so GLOBALS is cleared while record_ still
// exists.
MaintenanceTest::~MaintenanceTest() { common::GLOBALS.reset(); }

void MaintenanceTest::make_year_tables(const std::string& year, char mark) const {
    // The qualifier is needed: the member of the same name hides the free function.
    testing::make_year_tables("PROJ1", year, mark);
}

Files MaintenanceTest::files_in(std::string_view folder) const {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(system_.host(folder))) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // The key is upper case, but the file is read by its name as found, since the host may
        // tell cases apart. Names that differ in case alone would share one entry.
        files[toolkit::UPPER(name)] = system_.read_file(std::string(folder) + "/" + name);
    }
    return files;
}

void MaintenanceTest::rewrite_folder(std::string_view folder, const Files& files) const {
    // Removing the whole folder first drops files that are not in the map, and subfolders with
    // them.
    std::filesystem::remove_all(system_.host(folder));
    system_.make_directory(folder);
    for (const auto& [name, bytes] : files) {
        system_.write_file(std::string(folder) + "/" + name, bytes);
    }
}

Files MaintenanceTest::only(const Files& all, std::initializer_list<const char*> names) {
    Files chosen;
    for (const char* name : names) {
        // A name that is not in the map is passed over silently, so the result can be smaller than
        // the list.
        if (const auto found = all.find(name); found != all.end()) chosen.insert(*found);
    }
    return chosen;
}

namespace {

std::string names_and_sizes(const Files& files) {
    std::string listed;
    for (const auto& [name, bytes] : files) {
        listed += name + " (" + std::to_string(bytes.size()) + ") ";
    }
    return listed.empty() ? "none" : listed;
}

}  // namespace

std::vector<int> first_block_calls(const Files& year_files) {
    std::vector<int> first;
    int calls = 0;
    for (const char* name : year_26_files) {
        // Calls count from 1 and sizes round up to whole blocks: files of 2.5 blocks and 1 block
        // start at calls 1 and 4, and the next at 5. An empty file adds no call.
        first.push_back(calls + 1);
        calls += static_cast<int>((year_files.at(name).size() + toolkit::copy_block_size - 1) /
                                  toolkit::copy_block_size);
    }
    return first;
}

::testing::AssertionResult same_files(const Files& actual, const Files& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // Only names and sizes are printed, so files that differ just in their bytes give two equal
    // listings.
    return ::testing::AssertionFailure()
           << "got " << names_and_sizes(actual) << "\nwant " << names_and_sizes(expected);
}

bool contains(const std::string& text, std::string_view what) {
    return text.find(what) != std::string::npos;
}

bool shows_copy_error(const std::string& shown, int code) {
    // The message is sought in two pieces, so it may be broken between them. The full stop after
    // the number keeps code 2 from matching 21.
    return contains(shown, "There was an error during file copy.  DO") &&
           contains(shown, "DOS error #" + std::to_string(code) + ".  Press ENTER");
}

}  // namespace zarn::testing
