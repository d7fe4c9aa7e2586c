#pragma once
// The steps of SETUPPROJECT, which share its one open project table and its
// one record buffer: the browse (project_setup.cpp), the new-project form and
// the new project's tree (project_form.cpp), the deletion
// (project_delete.cpp), and what a project directory name may be
// (project_names.cpp).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/utils.h"
#include "engine/tbxvar.h"

namespace zarn::setup {

// The open "ProjInfo.dbf" of one run and its record buffer, which showing,
// selecting, adding and deleting all work on.
struct ProjectTable {
    engine::DFILE handle;
    std::int16_t result = 0;           // the last table-engine result, kept, not reported
    std::vector<std::uint8_t> record;  // as long as the table's records
};

// The table's record count (0 when it cannot be told).
std::int32_t record_count(const ProjectTable& table);
// Reads record `number` into the buffer. A number outside the table leaves a
// blank, live record, so that a project added to an empty table starts from
// blank fields and not from the engine's zero bytes.
void read_record(ProjectTable& table, std::int32_t number);
// The field's text in the buffer, blank-filled to its width; empty when the
// table lacks it.
std::string field_text(const ProjectTable& table, std::string_view name);
// The colour pair of a role in the bound shared record.
common::FBATTRREC colours(common::LOGICALATTRS role);

// The key help of rows 1, 24 and 25 for a table of `count` records.
void DRAWPROJECTHELP(std::int32_t count);
// The upper box: the current project of the shared record.
void SHOWCURRENTPROJECT();

// The new-project form; `browsed` ends on the new record when one was added.
void ADDPROJECT(ProjectTable& table, std::int32_t& browsed);
// The new project's directory tree and its empty tables.
void MAKEPROJECTDIRS(std::string_view directory);
// Deletes the browsed project, its files and directories, behind the
// deletion password.
void DELETEPROJECT(ProjectTable& table, std::int32_t& browsed);

// True for a name that can only mean a directory directly below the current
// one: a DOS name of 1 to 8 characters without an extension, so no separator,
// dot, drive, wildcard or "..".
bool is_plain_project_name(std::string_view name);
// True when anything of that name stands in the system directory, a file or
// a directory, in any case (or an entry DOS does not show, such as a link of
// exactly that spelling, on which a new directory could not be made).
bool project_entry_exists(std::string_view name);
// True only for a plain name that is a real directory, not a link, directly
// below the system directory.
bool is_project_directory(std::string_view name);
// True when the name of a project being deleted still leads to something: a
// plain name to any entry of that name (project_entry_exists), any other to
// a file or directory that its DOS path reaches.
bool project_entry_remains(std::string_view name);

}  // namespace zarn::setup
