/*
 * Builds the state a project set-up test runs in, drives SETUPPROJECT with scripted keys and turns
 * the results into plain values to compare. The constructor fills a shared record and binds it
 * globally; the destructor unbinds it. Tests normally seed the table, trees and current project
 * first, then call run, then check its transcript through screens_of. Seeding goes through the
 * table engine, but reading back cuts fields out of the raw file bytes, so the checks do not
 * depend on the engine's own reading.
 */
#include "tests/setup/test_project_setup_fixture.h"

#include <cstddef>
#include <optional>

#include "common/utils.h"
#include "engine/tbxdbf.h"
#include "platform/password.h"
#include "setup/project_setup.h"
#include "setup/project_tables.h"
#include "tests/setup/table_layout.h"
#include "tests/support/headless_screen.h"
#include "toolkit/files.h"
#include "toolkit/keyboard.h"
#include "toolkit/read_field.h"
#include "toolkit/strings.h"

namespace zarn::setup::project_testing {

namespace {

constexpr int screen_rows = 25;
constexpr std::size_t crntproj_header_length = 353;

// One hash for the whole run: making it is the slow part of crypt(3).
const std::string& password_hash() {
    static const std::string hash = platform::make_password_hash(password);
    return hash;
}

// A failed assertion leaves only this helper, so add_records still goes on to its next field.
void put(engine::DFILE table, std::vector<std::uint8_t>& record, std::string_view field,
         std::string_view value) {
    char type = ' ';
    ASSERT_EQ(engine::TB_PUTVALUE(table, field, type, record, value), 0) << field;
}

}  // namespace

// A screen starts after a line that begins with "--- "; the same characters further along a line
// are stepped over. The rows of a screen are consumed before the search resumes, so a row that
// itself begins with "--- " does not open another screen. Rows count from 0: index 12 is the
// thirteenth row.
std::vector<std::vector<std::string>> screens_of(const std::string& transcript) {
    std::vector<std::vector<std::string>> screens;
    std::size_t at = 0;
    while ((at = transcript.find("--- ", at)) != std::string::npos) {
        if (at != 0 && transcript[at - 1] != '\n') {
            ++at;
            continue;
        }
        at = transcript.find('\n', at) + 1;
        std::vector<std::string> rows;
        for (int row = 0; row < screen_rows && at != 0 && at < transcript.size(); ++row) {
            const std::size_t end = transcript.find('\n', at);
            rows.push_back(transcript.substr(at, end - at));
            at = end + 1;
        }
        screens.push_back(std::move(rows));
    }
    return screens;
}

ProjectSetUpTest::ProjectSetUpTest() : hash_("ZARN_DELETE_PASSWORD_HASH", password_hash()) {
    // No idle hook (the clock would draw into row 1) and the field reader's
    // own settings, whatever other tests of this program left.
    toolkit::ASSIGN_IDLE_HOOK({});
    toolkit::RTTT = toolkit::ReadSettings{};
    // This is a view of the record held by owned_, so the settings made through it are seen by
    // later record() calls too.
    common::GLOBALSREC shared = record();
    shared.set_check_words();
    shared.set_ATTR(common::BACKGROUND, {7, 1});
    shared.set_ATTR(common::STATIC, {15, 1});
    shared.set_ATTR(common::STATUS, {14, 1});
    shared.set_ATTR(common::HELP, {0, 3});
    shared.set_ATTR(common::FRAME, {15, 5});
    shared.set_ATTR(common::ALERT, {15, 4});
    shared.set_ATTR(common::ERROR, {14, 4});
    common::GLOBALS = shared;
}

// The body runs before the members are destroyed, so the global binding is dropped while owned_
// still exists.
ProjectSetUpTest::~ProjectSetUpTest() { common::GLOBALS.reset(); }

std::string ProjectSetUpTest::run(std::string_view script) {
    zarn::testing::HeadlessScreen screen(system_, script);
    // The transcript file goes on from the test's earlier runs.
    const std::size_t earlier = screen.transcript().size();
    SETUPPROJECT();
    return screen.transcript().substr(earlier);
}

void ProjectSetUpTest::add_records(const std::vector<std::string>& directories) const {
    if (!toolkit::EXIST(common::PROJINFOFNAME)) {
        ASSERT_EQ(CREATEPROJINFOFILE(), 0);
    }
    engine::DFILE table;
    ASSERT_EQ(engine::TB_OPENDBF(common::PROJINFOFNAME, engine::TBLSINGLE, table), 0);
    // One delete mark and 88 bytes of fields. The buffer serves every directory: each pass
    // rewrites the same seven fields, and the mark and month seasons stay blank.
    std::vector<std::uint8_t> record(89, ' ');
    for (const std::string& directory : directories) {
        put(table, record, "PROJDIR", directory);
        put(table, record, "PROJWULK", "00001");
        put(table, record, "PROJNAME", "Project " + directory);
        put(table, record, "DISTNAME", "District of " + directory);
        put(table, record, "DIVNAME", "Division of " + directory);
        put(table, record, "STARTMONTH", "10");
        put(table, record, "SEASONSSET", "F");
        ASSERT_EQ(engine::TB_PUTREC(table, engine::DBAPPEND, record), 0);
    }
    ASSERT_EQ(engine::TB_CLOSEDBF(table), 0);
}

void ProjectSetUpTest::make_tree(const std::string& relative) const {
    for (const char* data : {"InpData", "LoadData", "SeasData"}) {
        system_.make_directory(relative + "/" + data);
        system_.write_file(relative + "/" + data + "/FILE.DAT", data);
    }
}

// Neither argument is checked against the table, so a test may name a current project that differs
// from the stored record. PADLEFT puts the blanks on the right: "PROJ1" becomes "PROJ1   ".
void ProjectSetUpTest::set_current(std::int32_t number, const std::string& directory) {
    common::PROJINFO project;
    project.PROJNUM = number;
    project.PROJDIR = toolkit::PADLEFT(directory, 8);
    project.PROJWULK = "00001";
    project.PROJNAME = toolkit::PADLEFT("Project " + directory, 20);
    project.PRINTERSELECTED = true;
    record().set_CRNTPROJ(project);
}

// Records with any mark are returned, in file order, with their blanks kept for exact comparison.
std::vector<StoredProject> ProjectSetUpTest::stored_projects() const {
    const std::string bytes = system_.read_file("ZARN/ProjInfo.dbf");
    const setup::testing::TableLayout layout = setup::testing::read_layout(bytes);
    std::vector<StoredProject> projects;
    for (std::int32_t i = 0; i < layout.record_count; ++i) {
        // With a 641-byte header and 89-byte records, the third record (i = 2) starts at 641 + 178
        // = 819.
        const std::size_t start = static_cast<std::size_t>(layout.header_length) +
                                  static_cast<std::size_t>(i * layout.record_length);
        // A file shorter than its header's count yields only the complete records, so a size check
        // in the test fails instead of substr throwing.
        if (start + 89 > bytes.size()) break;
        const std::string stored = bytes.substr(start, 89);
        StoredProject project;
        project.mark = stored[0];
        project.directory = stored.substr(1, 8);
        project.wulk = stored.substr(9, 5);
        project.name = stored.substr(14, 20);
        project.district = stored.substr(34, 20);
        project.division = stored.substr(54, 20);
        project.seasons = stored.substr(74, 12);
        project.start_month = stored.substr(86, 2);
        project.seasons_set = stored.substr(88, 1);
        projects.push_back(std::move(project));
    }
    return projects;
}

namespace {

// `length` characters at `offset` of "CrntProj.dbf"'s record; empty when the
// file is missing or short.
std::string current_project_field(const zarn::testing::TempSystem& system, std::size_t offset,
                                  std::size_t length) {
    const std::string bytes = system.read_file("ZARN/CrntProj.dbf");
    const std::size_t at = crntproj_header_length + offset;
    return at + length <= bytes.size() ? bytes.substr(at, length) : std::string();
}

}  // namespace

// Offset 0 is the record's mark, so the number takes bytes 1 to 3 as zero-filled text, such as
// "002", and the directory follows at 4.
std::string ProjectSetUpTest::stored_current_number() const {
    return current_project_field(system_, 1, 3);
}

std::string ProjectSetUpTest::stored_current_directory() const {
    return current_project_field(system_, 4, 8);
}

}  // namespace zarn::setup::project_testing
