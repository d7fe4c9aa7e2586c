/*
 * Makes a shared record as the shell would, links a child program into a temporary installation
 * and runs it with the record's location on its command line. The fixture owns the record, so it
 * stays alive across all runs of one test. Screens are then counted from the transcript by the
 * program's name.
 */
#include "tests/support/shared_record_run.h"

#include <cctype>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/globals.h"

namespace zarn::testing {

Words location_words(const std::string& location_text) {
    const std::size_t blank = location_text.find(' ');
    // Split at the first blank: "12 34" gives "12" and "34".
    return {location_text.substr(0, blank), location_text.substr(blank + 1)};
}

namespace {

// A record whose check words hold, and nothing else set.
common::SharedRecord checked_record() {
    std::optional<common::SharedRecord> shared = common::SharedRecord::create();
    if (!shared) throw std::runtime_error("the host refused the shared record's memory");
    shared->record().set_check_words();
    return std::move(*shared);
}

}  // namespace

Words ended_run_location() {
    const common::SharedRecord ended = checked_record();
    // The words are made before `ended` is destroyed on return, so they outlast the record they
    // name.
    return location_words(ended.location_text());
}

common::PROJINFO project_one(std::string directory, std::string name) {
    common::PROJINFO project;
    project.PROJNUM = 1;
    project.PROJDIR = std::move(directory);
    project.PROJNAME = std::move(name);
    return project;
}

common::SharedRecord shell_record(const common::PROJINFO& project) {
    common::SharedRecord shared = checked_record();
    shared.record().set_CRNTPROJ(project);
    return shared;
}

SharedRecordProgram::SharedRecordProgram(const std::string& path, std::string name,
                                         const std::optional<std::string>& printer_file,
                                         const common::PROJINFO& project)
    : program_(system_, printer_file ? std::optional(system_.host(*printer_file)) : std::nullopt),
      record_(shell_record(project)),
      name_(std::move(name)) {
    // Uses name_, as the parameter `name` has been moved from by now.
    program_.link_program(path, name_);
}

int SharedRecordProgram::run(const Words& words, std::string_view script) const {
    std::string dos_name = name_ + ".EXE";
    // The link keeps the name as given while the DOS name is upper case: "tollamy" is started as
    // "TOLLAMY.EXE". The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    for (char& c : dos_name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return program_.run(dos_name, words, script);
}

Words SharedRecordProgram::location() const { return location_words(record_.location_text()); }

Words SharedRecordProgram::with_location(const std::string& choice) const {
    const Words words = location();
    // The order is choice, segment, offset; the location has to come last.
    return {choice, words[0], words[1]};
}

int SharedRecordProgram::screens() const {
    int count = 0;
    for (const Screen& screen : program_.screens()) {
        // Compared with the name as linked, case included, not with the upper-case name that run()
        // builds.
        if (screen.program == name_) ++count;
    }
    return count;
}

}  // namespace zarn::testing
