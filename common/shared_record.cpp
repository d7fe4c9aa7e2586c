#include "common/shared_record.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

namespace zarn::common {

namespace {

// The record's place in the memory file.
constexpr std::size_t record_offset = 0;

// A location word: a decimal number from 0 to 65535.
std::optional<unsigned> location_number(std::string_view word) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value > 0xFFFF) {
        return std::nullopt;
    }
    return value;
}

// True when the descriptor is a memory file of the suite's name, owned by
// this user.
bool is_our_memory_file(int descriptor, const struct stat& info) {
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    char target[256] = {};
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    const std::string expected = "/memfd:" + std::string(SHARED_RECORD_NAME) + " (deleted)";
    return std::string_view(target, static_cast<std::size_t>(length)) == expected &&
           info.st_uid == ::geteuid();
}

// The seals that fix the memory file's size: once sized, no process that
// holds the descriptor (every child does) can cut the record from under the
// shell, whose next look at it would then end in SIGBUS, nor grow it, nor
// lift or add a seal.
constexpr int size_seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

// True when the memory file bears every size seal. Only a memory file made
// for sealing can: a plain file, even one of the same name, has none.
bool is_sealed(int descriptor) {
    const int seals = ::fcntl(descriptor, F_GET_SEALS);
    return seals >= 0 && (seals & size_seals) == size_seals;
}

std::span<std::uint8_t, GLOBALSREC_SIZE> record_at(std::uint8_t* mapping, std::size_t offset) {
    return std::span<std::uint8_t, GLOBALSREC_SIZE>(mapping + offset, GLOBALSREC_SIZE);
}

}  // namespace

std::optional<SharedRecord> SharedRecord::create() {
    // Not close-on-exec: the children inherit the descriptor.
    const int descriptor =
        ::memfd_create(std::string(SHARED_RECORD_NAME).c_str(), MFD_ALLOW_SEALING);
    if (descriptor < 0) return std::nullopt;
    const std::size_t length = record_offset + GLOBALSREC_SIZE;
    if (::ftruncate(descriptor, static_cast<off_t>(length)) != 0 ||
        ::fcntl(descriptor, F_ADD_SEALS, size_seals) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (mapping == MAP_FAILED) {
        ::close(descriptor);
        return std::nullopt;
    }
    return SharedRecord(descriptor, static_cast<std::uint8_t*>(mapping), length);
}

SharedRecord::SharedRecord(int descriptor, std::uint8_t* mapping, std::size_t length)
    : descriptor_(descriptor), mapping_(mapping), length_(length) {}

SharedRecord::SharedRecord(SharedRecord&& other) noexcept
    : descriptor_(other.descriptor_), mapping_(other.mapping_), length_(other.length_) {
    other.descriptor_ = -1;
    other.mapping_ = nullptr;
}

SharedRecord::~SharedRecord() {
    if (mapping_ != nullptr) ::munmap(mapping_, length_);
    if (descriptor_ >= 0) ::close(descriptor_);
}

GLOBALSREC SharedRecord::record() const { return GLOBALSREC(record_at(mapping_, record_offset)); }

std::string SharedRecord::location_text() const {
    return std::to_string(descriptor_) + " " + std::to_string(record_offset);
}

BindResult bind_shared_record(std::optional<std::string_view> segment_word,
                              std::optional<std::string_view> offset_word,
                              std::optional<GLOBALSREC>& out) {
    if (!segment_word || !offset_word || segment_word->empty() || offset_word->empty()) {
        return BindResult::words_missing;
    }
    const auto descriptor = location_number(*segment_word);
    const auto offset = location_number(*offset_word);
    if (!descriptor || !offset) return BindResult::not_a_number;

    const int fd = static_cast<int>(*descriptor);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !is_our_memory_file(fd, info) || !is_sealed(fd)) {
        return BindResult::no_shared_record;
    }
    const std::size_t length = *offset + GLOBALSREC_SIZE;
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) < length) {
        return BindResult::no_shared_record;
    }
    void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) return BindResult::no_shared_record;

    const GLOBALSREC record(record_at(static_cast<std::uint8_t*>(mapping), *offset));
    if (!record.check_words_hold()) {
        ::munmap(mapping, length);
        return BindResult::check_words_differ;
    }
    // The mapping stays for the rest of the run: no child lets go of the
    // shell's record before it ends.
    out.emplace(record);
    return BindResult::bound;
}

}  // namespace zarn::common
