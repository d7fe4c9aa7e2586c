// The binding rule by which a child program reaches the shell's record.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <string>

#include "common/shared_record.h"

namespace zarn::common {
namespace {

// Checks when a program may bind to the shell's record from two words, a descriptor number and an
// offset, and that a bound program works on the same memory. Each test creates a shared record,
// splits its location text into the two words and passes them to bind_shared_record, mostly
// through try_bind. Binding succeeds only after the check words are set, so the tests that expect
// it set them first. Hand-made memory files stand beside the real record to show which name, size
// and seals are accepted.
struct Location {
    std::string segment;
    std::string offset;
};

// Cuts at the first blank, so "5 0" gives "5" and "0". Without a blank both words would be the
// whole text, because npos + 1 wraps to 0.
Location split(const std::string& text) {
    const auto blank = text.find(' ');
    return {text.substr(0, blank), text.substr(blank + 1)};
}

BindResult try_bind(std::optional<std::string_view> segment,
                    std::optional<std::string_view> offset) {
    std::optional<GLOBALSREC> bound;
    const BindResult result = bind_shared_record(segment, offset, bound);
    // Checked on every call: a refusal must leave the result empty, and success must fill it.
    EXPECT_EQ(bound.has_value(), result == BindResult::bound);
    return result;
}

TEST(SharedRecord, AChildBindsOnlyToTheShellsRecordWithItsCheckWords) {
    auto shared = SharedRecord::create();
    ASSERT_TRUE(shared.has_value());
    const Location location = split(shared->location_text());
    EXPECT_EQ(location.offset, "0");

    // Before the shell has set the check words the test fails.
    EXPECT_EQ(try_bind(location.segment, location.offset), BindResult::check_words_differ);
    shared->record().set_check_words();
    EXPECT_EQ(try_bind(location.segment, location.offset), BindResult::bound);

    // One check word changed fails the test.
    shared->record().set_CHECKWORD(3, 0);
    EXPECT_EQ(try_bind(location.segment, location.offset), BindResult::check_words_differ);
}

// A memory file of the suite's name holding a record whose check words hold,
// with the seals given (none when `seals` is 0): a record that only the size
// seals tell from the shell's own.
int record_file_with_seals(int seals) {
    // Without MFD_ALLOW_SEALING the file would refuse the seals added below.
    const int descriptor =
        ::memfd_create(std::string(SHARED_RECORD_NAME).c_str(), MFD_ALLOW_SEALING);
    EXPECT_GE(descriptor, 0);
    // A new memory file is empty, and touching a mapping past the end of its file raises SIGBUS.
    // The size must also be set before a grow seal forbids it.
    EXPECT_EQ(::ftruncate(descriptor, GLOBALSREC_SIZE), 0);
    void* mapping =
        ::mmap(nullptr, GLOBALSREC_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    EXPECT_NE(mapping, MAP_FAILED);
    // The view writes through the shared mapping into the file, so the check words outlast the
    // munmap for as long as the descriptor is open.
    GLOBALSREC(std::span<std::uint8_t, GLOBALSREC_SIZE>(static_cast<std::uint8_t*>(mapping),
                                                        GLOBALSREC_SIZE))
        .set_check_words();
    ::munmap(mapping, GLOBALSREC_SIZE);
    if (seals != 0) {
        EXPECT_EQ(::fcntl(descriptor, F_ADD_SEALS, seals), 0);
    }
    // The caller owns the descriptor and closes it.
    return descriptor;
}

// If the file could shrink, the next access to the lost part through a mapping would kill the
// process with SIGBUS; the size therefore has to hold against every holder of the descriptor.
TEST(SharedRecord, NoProcessHoldingTheDescriptorCanResizeTheRecord) {
    auto shared = SharedRecord::create();
    ASSERT_TRUE(shared.has_value());
    shared->record().set_check_words();
    const Location location = split(shared->location_text());
    const int descriptor = std::stoi(location.segment);

    // Through the inherited descriptor, and through the name a child would
    // reach it by from outside (/proc/<shell>/fd/N).
    EXPECT_NE(::ftruncate(descriptor, 0), 0);
    EXPECT_EQ(errno, EPERM);
    EXPECT_NE(::ftruncate(descriptor, 1 << 20), 0);
    // This opens the same file anew. Seals belong to the file and not to a descriptor, so they
    // must hold here as well.
    const int reopened = ::open(("/proc/self/fd/" + location.segment).c_str(), O_RDWR);
    ASSERT_GE(reopened, 0);
    EXPECT_NE(::ftruncate(reopened, 0), 0);
    EXPECT_NE(::fcntl(reopened, F_ADD_SEALS, F_SEAL_WRITE), 0);  // no seal comes off or on
    ::close(reopened);

    struct stat info {};
    ASSERT_EQ(::fstat(descriptor, &info), 0);
    EXPECT_EQ(info.st_size, static_cast<off_t>(GLOBALSREC_SIZE));
    shared->record().set_CRNTMENU(3);  // the shell's own look at it still works
    EXPECT_EQ(try_bind(location.segment, location.offset), BindResult::bound);
}

TEST(SharedRecord, TheTestsFailInOrder) {
    auto shared = SharedRecord::create();
    ASSERT_TRUE(shared.has_value());
    shared->record().set_check_words();
    const Location location = split(shared->location_text());

    const int plain_file = ::open("/dev/null", O_RDONLY);
    const int other_memory = ::memfd_create("other-name", 0);
    ASSERT_EQ(::ftruncate(other_memory, 1 << 16), 0);
    const int small_memory = ::memfd_create(std::string(SHARED_RECORD_NAME).c_str(), 0);
    ASSERT_EQ(::ftruncate(small_memory, 100), 0);
    // These three hold the same valid record and differ only in their seals. The second lacks just
    // the grow seal and is still refused, so binding needs both size seals.
    const int unsealed = record_file_with_seals(0);
    const int half_sealed = record_file_with_seals(F_SEAL_SHRINK | F_SEAL_SEAL);
    const int fully_sealed = record_file_with_seals(F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);

    // The words are kept as optional strings to tell a missing word from an empty one; both count
    // as missing. A number must fill its whole word and fit 16 bits: 65535 is read as a number and
    // fails only as a descriptor, while 65536 is not accepted as a number.
    struct Case {
        std::optional<std::string> segment;
        std::optional<std::string> offset;
        BindResult expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, BindResult::words_missing},
        {location.segment, std::nullopt, BindResult::words_missing},
        {location.segment, "", BindResult::words_missing},
        {"x", location.offset, BindResult::not_a_number},
        {location.segment, "-1", BindResult::not_a_number},
        {location.segment, "65536", BindResult::not_a_number},
        {location.segment + " ", location.offset, BindResult::not_a_number},
        {"65535", location.offset, BindResult::no_shared_record},  // no such descriptor
        {std::to_string(plain_file), "0", BindResult::no_shared_record},
        {std::to_string(other_memory), "0", BindResult::no_shared_record},
        {std::to_string(small_memory), "0", BindResult::no_shared_record},
        {std::to_string(unsealed), "0", BindResult::no_shared_record},
        {std::to_string(half_sealed), "0", BindResult::no_shared_record},
        {std::to_string(fully_sealed), "0", BindResult::bound},  // as the shell's own
        {location.segment, "1",
         BindResult::no_shared_record},  // the record would end past the file
        {location.segment, location.offset, BindResult::bound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment.value_or("<none>") + " " + c.offset.value_or("<none>"));
        EXPECT_EQ(try_bind(c.segment, c.offset), c.expected);
    }
    ::close(plain_file);
    ::close(other_memory);
    ::close(small_memory);
    ::close(unsealed);
    ::close(half_sealed);
    ::close(fully_sealed);
}

TEST(SharedRecord, AChildProgramChangesTheShellsRecordInPlace) {
    auto shared = SharedRecord::create();
    ASSERT_TRUE(shared.has_value());
    shared->record().set_check_words();
    const Location location = split(shared->location_text());

    // The forked child inherits the open descriptor under the same number, so the location words
    // mean the same in both processes.
    const pid_t child = ::fork();
    if (child == 0) {
        std::optional<GLOBALSREC> bound;
        // Calls the function directly because an EXPECT failing in the child would not reach the
        // parent's results; the exit status carries the outcome, 1 for a refusal and 0 for
        // success. _exit skips the exit handlers and output buffers copied from the parent.
        if (bind_shared_record(location.segment, location.offset, bound) != BindResult::bound) {
            ::_exit(1);
        }
        bound->set_CRNTMENU(6);
        ::_exit(0);
    }
    int status = 0;
    // Waiting for the child's end ensures that its write is done before the parent reads CRNTMENU.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended normally, not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(shared->record().CRNTMENU(), 6);
}

}  // namespace
}  // namespace zarn::common
