/*
 * Builds the checker's file names and tests the report name a user types. name_files must run
 * first, as default_report_name and report_name_refusal read the names it stores in the globals.
 */
#include "checker/file_names.h"

#include "checker/checker_globals.h"
#include "platform/dos_path.h"
#include "platform/drives.h"
#include "toolkit/files.h"

namespace zarn::checker {

namespace {

constexpr std::string_view converted_extension = ".edt";
constexpr std::string_view report_extension = ".OUT";

}  // namespace

void name_files(std::string_view survey_file) {
    Globals& g = globals();
    g.INFILENAME = std::string(survey_file.substr(0, LINELEN));
    const std::size_t last = g.INFILENAME.find_last_of("\\/:");
    g.PATH = last == std::string::npos ? std::string() : g.INFILENAME.substr(0, last + 1);
    g.ENDFILENAME = g.PATH + toolkit::FILE_NAME(g.INFILENAME) + std::string(converted_extension);
}

std::string default_report_name() {
    return toolkit::FILE_NAME(globals().INFILENAME) + std::string(report_extension);
}

bool same_file(std::string_view first, std::string_view second) {
    dos::DosPath first_path;
    dos::DosPath second_path;
    // When either name cannot be parsed, the plain texts are compared without regard to case, so a
    // match then needs the same spelling.
    if (dos::drives().parse(first, first_path) != 0 ||
        dos::drives().parse(second, second_path) != 0) {
        return dos::dos_upper(first) == dos::dos_upper(second);
    }
    return first_path == second_path;
}

std::optional<std::string> report_name_refusal(std::string_view name) {
    const Globals& g = globals();
    const std::string quoted = "'" + std::string(name) + "'";
    if (!dos::is_valid_dos_name(name)) {
        return "Error: " + quoted + " is not one file name (no drive, directory or wildcard).  ";
    }
    const std::string report = g.PATH + std::string(name);
    if (same_file(report, g.INFILENAME)) {
        return "Error: " + quoted + " is the survey file itself: choose another name.  ";
    }
    // The rename after a passed check never replaces a file, so a report under this name would
    // block it.
    if (same_file(report, g.ENDFILENAME)) {
        return "Error: " + quoted + " is the name the checked file is given: choose another.  ";
    }
    return std::nullopt;
}

}  // namespace zarn::checker
