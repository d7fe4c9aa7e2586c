/*
 * Sets up an installation under HOME: folders, settings, data files, printer table and programs.
 * parse_command_line fills Options, sources_exist checks the inputs without changing anything, and
 * install does the writing. Steps report their own failures to the error stream and return false,
 * while later steps mostly still run, so one run can show several problems. Text and program files
 * are read whole and written through write_file.
 */
#include "install/installation.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "install/printer_table.h"
#include "install/settings_file.h"
#include "platform/atomic_file.h"

namespace zarn::install {

namespace {

namespace fs = std::filesystem;

constexpr mode_t settings_mode = 0600;  // it holds password hashes
constexpr mode_t data_mode = 0644;
constexpr mode_t program_mode = 0755;

// The whole file, or none (with the failure said) when it cannot be read.
std::optional<std::string> read_file(const fs::path& path, std::ostream& errors) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        errors << "zarn-install: cannot read " << path.string() << "\n";
        return std::nullopt;
    }
    return bytes;
}

// Writes the file whole through the platform's atomic replace.
bool write_file(const fs::path& path, std::string_view bytes, mode_t mode, std::ostream& errors) {
    if (platform::write_file_atomically(path.string(), bytes, mode) == 0) return true;
    errors << "zarn-install: cannot write " << path.string() << ": " << std::strerror(errno)
           << "\n";
    return false;
}

// The source is read completely before the target is touched, so an unreadable source leaves the
// old target in place.
bool copy_file(const fs::path& from, const fs::path& to, mode_t mode, std::ostream& errors) {
    const std::optional<std::string> bytes = read_file(from, errors);
    return bytes && write_file(to, *bytes, mode, errors);
}

bool make_folder(const fs::path& folder, std::ostream& errors) {
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder that already exists counts as success, which lets an installation be repeated over
    // an earlier one.
    if (!error && fs::is_directory(folder, error)) return true;
    errors << "zarn-install: cannot make the folder " << folder.string() << ": "
           << (error ? error.message() : "a file of that name is in the way") << "\n";
    return false;
}

// Zarn.ini with every key of a new installation, the user's own values kept;
// written only when a key was missing (or the file was), and narrowed to its
// owner's eyes either way.
bool write_settings(const fs::path& file, const fs::path& home, std::ostream& errors) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing; reading it then fails and the function stops instead of writing defaults over it.
    const bool exists = fs::exists(fs::symlink_status(file, error));
    std::string existing;
    if (exists) {
        const std::optional<std::string> read = read_file(file, errors);
        if (!read) return false;  // never replaced by the defaults unread
        existing = *read;
    }
    std::string problem;
    const std::string text = settings_text(existing, home, problem);
    // A problem reported by settings_text makes the result false but does not stop the text from
    // being written below.
    bool ok = problem.empty();
    if (!ok) errors << "zarn-install: " << file.string() << ": " << problem << "\n";
    // A missing file is written even if the text were empty. write_file stands before ok so that
    // an earlier problem cannot skip the write.
    if (!exists || text != existing) return write_file(file, text, settings_mode, errors) && ok;
    // Reached when the text is unchanged, so no write sets the mode. Only group and other bits are
    // removed: 0644 becomes 0600, and the owner's bits stay as they are.
    fs::permissions(file, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove,
                    error);
    if (error) {
        errors << "zarn-install: cannot make " << file.string()
               << " readable by its owner only: " << error.message() << "\n";
        return false;
    }
    return ok;
}

// A data file is copied in when the system directory lacks it or holds it
// empty; a file the installation has is its own (help texts edited by hand).
bool needs_copy(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (!fs::exists(status)) return true;
    // A symbolic link or a folder of that name is not a regular file here, so it is left alone.
    return fs::is_regular_file(status) && fs::file_size(target, error) == 0 && !error;
}

bool copy_data_files(const fs::path& data, const fs::path& system_dir, std::ostream& errors) {
    if (data.empty()) return true;
    bool ok = true;
    std::error_code error;
    // Only the top level of the folder is read. The error-code forms of the constructor and
    // increment end the loop on a failure instead of throwing, hence the test of error after it.
    for (fs::directory_iterator entry(data, error), end; !error && entry != end;
         entry.increment(error)) {
        // The printer source is not copied as it stands; install passes the same folder to
        // make_printer_table.
        if (!entry->is_regular_file() || entry->path().filename() == printer_source) continue;
        const fs::path target = system_dir / entry->path().filename();
        // The copy comes before "&& ok", so one failed file does not keep the rest from being
        // copied.
        if (needs_copy(target)) ok = copy_file(entry->path(), target, data_mode, errors) && ok;
    }
    if (error) {
        errors << "zarn-install: cannot read the folder " << data.string() << ": "
               << error.message() << "\n";
        return false;
    }
    return ok;
}

// Programs replace what is there on every run, unlike data files. Folders in the source path are
// dropped, so of two programs with the same file name the later one remains.
bool copy_programs(const std::vector<fs::path>& programs, const fs::path& system_dir,
                   std::ostream& errors) {
    bool ok = true;
    for (const auto& program : programs) {
        ok = copy_file(program, system_dir / program.filename(), program_mode, errors) && ok;
    }
    return ok;
}

}  // namespace

// The first free word is HOME and later ones are programs. For "--data D H p -- -x" the data
// folder is D, HOME is H, and the programs are p and -x, since "--" ends the options. Help returns
// at once, before a missing HOME is noticed.
Command parse_command_line(const std::vector<std::string>& words, Options& options,
                           std::string& problem) {
    bool options_end = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!options_end && (word == "--help" || word == "-h")) return Command::help;
        if (!options_end && word == "--") {
            options_end = true;
        } else if (!options_end && word == "--data") {
            if (i + 1 == words.size()) {
                problem = "--data needs a folder";
                return Command::error;
            }
            // The next word is taken whatever it looks like, even with a leading dash, and the
            // index moves past it so that it is not read again as HOME.
            options.data = words[++i];
        } else if (!options_end && word.size() > 1 && word.front() == '-') {
            problem = "unknown option " + word;
            return Command::error;
        } else if (options.home.empty()) {
            options.home = word;
        } else {
            options.programs.emplace_back(word);
        }
    }
    if (options.home.empty()) {
        problem = "no HOME given";
        return Command::error;
    }
    return Command::install;
}

// Goes through every source instead of stopping at the first missing one. An empty data path means
// no data folder was asked for and passes.
bool sources_exist(const Options& options, std::ostream& errors) {
    bool ok = true;
    std::error_code error;
    if (!options.data.empty() && !fs::is_directory(options.data, error)) {
        errors << "zarn-install: no data folder " << options.data.string() << "\n";
        ok = false;
    }
    for (const auto& program : options.programs) {
        if (!fs::is_regular_file(program, error)) {
            errors << "zarn-install: no program " << program.string() << "\n";
            ok = false;
        }
    }
    return ok;
}

bool install(const Options& options, std::ostream& errors) {
    std::error_code error;
    // HOME is made absolute first, so the path handed to write_settings does not depend on the
    // current directory.
    const fs::path home = fs::absolute(options.home, error);
    if (error) {
        errors << "zarn-install: " << options.home.string() << ": " << error.message() << "\n";
        return false;
    }
    const fs::path system_dir = home / "ZARN";
    bool ok = true;
    for (const auto& folder : {system_dir, home / "A", home / "B"}) {
        ok = make_folder(folder, errors) && ok;
    }
    // Without the ZARN folder no later step has a place to write. A failure of A or B alone lets
    // the work go on, though the result is then false.
    if (!fs::is_directory(system_dir, error)) return false;
    // In each of these lines the call stands left of "&& ok"; the other way round, the first
    // failure would skip every later step.
    ok = write_settings(system_dir / "Zarn.ini", home, errors) && ok;
    ok = copy_data_files(options.data, system_dir, errors) && ok;
    ok = make_printer_table(options.data, system_dir, errors) && ok;
    ok = copy_programs(options.programs, system_dir, errors) && ok;
    return ok;
}

}  // namespace zarn::install
