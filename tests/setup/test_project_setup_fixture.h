#pragma once
// What the project set-up tests share: a temporary system directory, a
// shared record of the test's own bound as common::GLOBALS, the deletion
// password set to the hash of KOPRAT, SETUPPROJECT run on the headless
// presenter with a key script, and the tables and screens read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/globals.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"
#include "tests/support/text_count.h"

namespace zarn::setup::project_testing {

// The deletion password of every test.
inline constexpr std::string_view password = "KOPRAT";

// One record of "ProjInfo.dbf" as its file holds it.
struct StoredProject {
    char mark = ' ';
    std::string directory;  // each text blank-filled to its field's width
    std::string wulk;
    std::string name;
    std::string district;
    std::string division;
    std::string seasons;  // the twelve month seasons
    std::string start_month;
    std::string seasons_set;
};

// The screens a transcript holds, each as its 25 rows.
std::vector<std::vector<std::string>> screens_of(const std::string& transcript);
using zarn::testing::count_of;

class ProjectSetUpTest : public ::testing::Test {
protected:
    ProjectSetUpTest();
    ~ProjectSetUpTest() override;

    // SETUPPROJECT on the headless presenter with `script`; what this run
    // added to the transcript.
    // The script must end the operation: a script that runs out ends the
    // test program.
    std::string run(std::string_view script);

    // Appends one record per directory name to "ProjInfo.dbf" (created when
    // missing): PROJNAME "Project " + the name, PROJWULK "00001" ...
    void add_records(const std::vector<std::string>& directories) const;
    // A project's directory tree below the temporary folder (such as
    // "ZARN/PROJ1") with one file in each of its three data directories.
    void make_tree(const std::string& relative) const;
    // Makes record `number` with directory `directory` the current project,
    // as a selection would have left it.
    void set_current(std::int32_t number, const std::string& directory);

    std::vector<StoredProject> stored_projects() const;
    // PROJNUM and PROJDIR of "CrntProj.dbf"'s record, as stored.
    std::string stored_current_number() const;
    std::string stored_current_directory() const;

    common::GLOBALSREC record() { return owned_.view(); }

    zarn::testing::TempSystem system_;

private:
    common::OwnedGlobals owned_;
    zarn::testing::ScopedVariable clock_{"ZARN_CLOCK", "2005-03-04 10:30:00"};
    zarn::testing::ScopedVariable hash_;
};

}  // namespace zarn::setup::project_testing
