// record_truncator: a child program that tries to pull the shell's shared
// record from under it. It takes the record's location as the last two words
// of its command line, as every program the shell starts does, tries to cut
// the memory file, to grow it, and to cut it to nothing through the shell's
// own descriptor (/proc/<shell>/fd/N, as `truncate -s 0` would) and through
// the inherited one, then ends with exit code 0. It appends one line per attempt to the file
// named by ZARN_TRUNCATOR_LOG:
//
//   <attempt> refused      or      <attempt> done

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int cannot_log = 99;

}  // namespace

int main(int argc, char** argv) {
    const char* log_path = std::getenv("ZARN_TRUNCATOR_LOG");
    if (log_path == nullptr || argc < 3) return cannot_log;
    const std::string descriptor_word = argv[argc - 2];
    const int descriptor = std::atoi(descriptor_word.c_str());
    std::ofstream log(log_path, std::ios::app);
    const auto report = [&log](const char* attempt, bool done) {
        log << attempt << (done ? " done\n" : " refused\n");
    };

    report("grow", ::ftruncate(descriptor, 1 << 20) == 0);
    const std::string shells = "/proc/" + std::to_string(::getppid()) + "/fd/" + descriptor_word;
    const int reopened = ::open(shells.c_str(), O_RDWR);
    report("shrink-by-name", reopened >= 0 && ::ftruncate(reopened, 0) == 0);
    if (reopened >= 0) ::close(reopened);
    report("shrink", ::ftruncate(descriptor, 0) == 0);
    log.close();
    return log ? 0 : cannot_log;
}
