/*
 * Hands out the lines of a text file from a block buffer that is refilled only once its bytes are
 * used up. The end test and the line reader share the read position and one end mark, which stays
 * set until the next open, so either may be called first. A line can span blocks and is therefore
 * gathered stretch by stretch.
 */
#include "checker/survey_input.h"

#include <algorithm>
#include <cstring>

#include "checker/report.h"
#include "platform/dos_codes.h"

namespace zarn::checker {

namespace {

constexpr char ctrl_z = '\x1A';

}  // namespace

// Starting from a fresh object clears the end mark that close sets, so one object can serve
// several files in turn.
int SurveyInput::open(std::string_view path) {
    *this = SurveyInput();
    if (const int opened = dos::open_file(path, dos::OpenMode::read, file_); opened != 0) {
        return opened;
    }
    // The size taken now decides where the file ends, so that a failed read
    // (which also comes back as 100) is never taken for the end.
    if (const int sized = file_.size(unread_); sized != 0) {
        file_.close();
        return sized;
    }
    name_ = std::string(path);
    block_.resize(block_size);
    return dos::code::success;
}

void SurveyInput::close() {
    file_.close();
    block_ = {};
    next_ = filled_ = 0;
    unread_ = 0;
    ended_ = true;
}

bool SurveyInput::fill() {
    if (unread_ <= 0 || !file_.is_open()) return false;
    // A file of 100,000 bytes is read as 65,536 and then 34,464, so no read asks for bytes past
    // the size taken at opening.
    const std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(unread_, block_size));
    if (const int result = file_.read(block_.data(), count); result != dos::code::success) {
        DISKERROR(result, FileAccess::reading, name_);
    }
    next_ = 0;
    filled_ = count;
    unread_ -= static_cast<std::int64_t>(count);
    return true;
}

bool SurveyInput::at_end() {
    if (ended_) return true;
    if (next_ == filled_ && !fill()) ended_ = true;
    if (!ended_ && block_[next_] == ctrl_z) ended_ = true;
    return ended_;
}

void SurveyInput::take(TEXTLINE& line, const char* bytes, std::size_t count) {
    if (count == 0) return;  // the byte before is still the one noted
    // Measured before the append: when 255 characters are already kept, a CR that follows is
    // dropped and not noted, so read_line does not remove a real character in its place.
    const std::size_t room = TEXTLINE::capacity - line.size();
    line.append(std::string_view(bytes, count));
    kept_cr_last_ = bytes[count - 1] == '\r' && count <= room;
}

void SurveyInput::read_line(TEXTLINE& line) {
    line.assign({});
    kept_cr_last_ = false;
    while (!ended_) {
        if (next_ == filled_ && !fill()) {
            ended_ = true;  // the physical end: what was read is the last line
            break;
        }
        const char* start = block_.data() + next_;
        const std::size_t available = filled_ - next_;
        const auto* line_feed = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t stretch =
            line_feed != nullptr ? static_cast<std::size_t>(line_feed - start) : available;
        // Only the stretch before the line feed is searched, so a Ctrl-Z in a later line does not
        // cut this one short.
        if (const auto* end = static_cast<const char*>(std::memchr(start, ctrl_z, stretch))) {
            take(line, start, static_cast<std::size_t>(end - start));
            ended_ = true;
            break;
        }
        take(line, start, stretch);
        if (line_feed == nullptr) {
            next_ = filled_;
            continue;
        }
        next_ += stretch + 1;
        if (kept_cr_last_) line.pop_back();  // CR LF ends the line
        break;
    }
}

}  // namespace zarn::checker
