// The binding rule by which a child program reaches the shell's record.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/shared_record.h"

namespace zarn::common {
namespace {

struct Location {
    std::string segment;
    std::string offset;
};

Location split(const std::string& text) {
    const auto blank = text.find(' ');
    return {text.substr(0, blank), text.substr(blank + 1)};
}

BindResult try_bind(std::optional<std::string_view> segment,
                    std::optional<std::string_view> offset) {
    std::optional<GLOBALSREC> bound;
    const BindResult result = bind_shared_record(segment, offset, bound);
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
}

TEST(SharedRecord, AChildProgramChangesTheShellsRecordInPlace) {
    auto shared = SharedRecord::create();
    ASSERT_TRUE(shared.has_value());
    shared->record().set_check_words();
    const Location location = split(shared->location_text());

    const pid_t child = ::fork();
    if (child == 0) {
        std::optional<GLOBALSREC> bound;
        if (bind_shared_record(location.segment, location.offset, bound) != BindResult::bound) {
            ::_exit(1);
        }
        bound->set_CRNTMENU(6);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(shared->record().CRNTMENU(), 6);
}

}  // namespace
}  // namespace zarn::common
