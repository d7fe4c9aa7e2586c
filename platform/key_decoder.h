#pragma once
// Turns the bytes a terminal sends into the key codes of presenter.h.
//
// The decoder knows nothing of the terminal itself: the presenter hands it
// the bytes it reads (feed) and takes the keys out (take_key). A byte that
// may begin a longer sequence (Esc above all) is held until the sequence is
// complete; when nothing follows within the presenter's short timeout, the
// presenter says so (settle), and what is held is taken as it stands: a lone
// Esc is the Esc key, ESC O is Alt+O, any other unfinished sequence is
// dropped. A complete sequence that means no key here (an unknown escape
// sequence, a mouse release, a character outside code page 437) is consumed
// whole and gives nothing.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace zarn::platform {

// A cell of the terminal as mouse reports give it, counting from 1.
struct TerminalCell {
    int column = 0;
    int row = 0;
};

class KeyDecoder {
public:
    // Adds bytes from the terminal and decodes every key they complete.
    void feed(std::string_view bytes);
    // No byte came within the timeout: settles what is held (see above).
    void settle();
    // True while bytes are held as the start of an unfinished sequence, that
    // is, while the presenter should wait the timeout for more.
    bool holding() const { return !held_.empty(); }

    bool has_key() const { return !keys_.empty(); }
    // The oldest decoded key, none when no key is decoded.
    std::optional<int> take_key();

private:
    void decode(bool settling);

    std::string held_;
    std::deque<int> keys_;
    std::optional<TerminalCell> last_mouse_;  // moves are told from it
};

}  // namespace zarn::platform
