/*
 * Sets up a temporary installation, starts one of its programs as a child process and hands back
 * how it ended and what it printed. Both run methods first write the key script and then block in
 * spawn_and_wait until the child has ended. The screens, beeps and starts are therefore read after
 * a run.
 */
#include "tests/journeys/journey_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/current_project.h"
#include "common/globals.h"
#include "tests/support/scoped_variable.h"

namespace zarn::testing {

StartJourney::StartJourney() {
    std::filesystem::copy_file(ZARN_DATA_DIR "/MenuHelp.txt", system_.host("ZARN/MenuHelp.txt"));
    link_program(ZARN_SHELL_PATH, "zarn");
    link_program(ZARN_START_COMMAND_PATH, "Z");
}

void StartJourney::link_program(const std::string& program, std::string_view name) const {
    program_.link_program(program, name);
}

// Reuses the name the constructor gave the shell, so call it before the run that should meet the
// probe.
void StartJourney::replace_shell_by_probe() const { link_program(START_PROBE_PATH, "zarn"); }

void StartJourney::store_current_project() const {
    common::OwnedGlobals owned;
    common::PROJINFO project;
    project.PROJNUM = 4;
    project.PROJDIR = "OSSING";
    project.PROJNAME = "Lake Ossing";
    owned.view().set_CRNTPROJ(project);
    common::WRITECRNTPROJINFO(owned.view());
    // Plain text, not a real table: it only makes the file exist.
    system_.write_file("ZARN/ProjInfo.dbf", "projects");
}

namespace {

// Starts `command` in `folder` with standard input closed and its output
// kept in files of the temporary folder, then waits for it. A command
// without a slash is looked for on PATH, as a shell does.
Ended spawn_and_wait(const TempSystem& system, const std::string& folder,
                     const std::string& command) {
    const std::string out_path = system.host("out.txt");
    const std::string err_path = system.host("err.txt");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions take effect in the child in this order before the program is executed, so a
    // relative command containing a slash is resolved from `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Truncating keeps a second run in the same test from showing the first one's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string argv0 = command;
    char* argv[] = {argv0.data(), nullptr};
    pid_t child = 0;
    Ended ended;
    const int error = posix_spawnp(&child, command.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself. The test is marked failed but goes on, with
    // exit_code still -1.
    if (error != 0) {
        ADD_FAILURE() << "cannot start " << command << ": " << std::strerror(error);
        return ended;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal is reported as a shell does it: SIGKILL, 9, gives 137.
    ended.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ended.out = system.read_file("out.txt");
    ended.err = system.read_file("err.txt");
    return ended;
}

}  // namespace

Ended StartJourney::run(std::string_view name, std::string_view script) {
    program_.write_keys(script);
    return spawn_and_wait(system_, system_.system_dir(), system_.host("ZARN/" + std::string(name)));
}

Ended StartJourney::run_as_typed(const std::string& folder, const std::string& command,
                                 std::string_view script) {
    program_.write_keys(script);
    // The child inherits the environment as it stands at the spawn, so this must precede the call
    // below.
    const ScopedVariable no_system_directory("ZARN_SYSTEM_DIR", std::nullopt);
    return spawn_and_wait(system_, folder, command);
}

std::vector<Screen> StartJourney::screens() const { return program_.screens(); }

int StartJourney::beeps() const { return program_.beeps(); }

std::vector<std::string> StartJourney::starts() const {
    return lines_of(system_.read_file("ZARN/STARTS.TXT"));
}

}  // namespace zarn::testing
