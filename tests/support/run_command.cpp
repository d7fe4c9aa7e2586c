/*
 * Spawns the program directly, waits for it to end and only then reads its output back from the
 * file, so the output is complete up to the child's exit.
 */
#include "tests/support/run_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace zarn::testing {

Ran run_command(const std::vector<std::string>& words, const std::string& folder) {
    const std::string output_file = folder + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in order: standard output must already be the file when standard error is
    // made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    Ran ran;
    // argv[0] is taken as a path, with no search of PATH, so `words` needs at least that one
    // entry.
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // A child ended by a signal has no exit status and leaves exit_code at -1.
        if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            ran.exit_code = WEXITSTATUS(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(output_file);
    ran.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return ran;
}

}  // namespace zarn::testing
