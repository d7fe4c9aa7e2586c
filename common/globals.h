#pragma once
// The menu shell's shared state record, GLOBALSREC: a byte image of 13,453
// bytes that the shell owns and the programs it starts read and change in
// place. The layout is the interface between the programs, so every field is
// read and written at its fixed offset through the accessors below; nothing
// here is a packed struct of C++ types, and no pointer is ever stored in the
// image (the menus' hook slot holds a token).
//
// Layout rules: a string of at most n characters takes n + 1 bytes (a length
// byte, then n character bytes); a boolean one byte; integers little-endian;
// fields packed one after another.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/utils.h"
#include "toolkit/menu.h"

namespace zarn::common {

inline constexpr std::size_t GLOBALSREC_SIZE = 13453;

// Offsets and sizes of the fields.
namespace globals_layout {
inline constexpr std::size_t CHECKWORD1 = 0;
inline constexpr std::size_t CRNTPROJ = 2;
inline constexpr std::size_t PROJINFO_SIZE = 83;
inline constexpr std::size_t CRNTMENU = 85;
inline constexpr std::size_t CHECKWORD2 = 87;
inline constexpr std::size_t ATTRS = 89;
inline constexpr std::size_t ATTRS_SIZE = 18;
inline constexpr std::size_t CHECKWORD3 = 107;
inline constexpr std::size_t MENUS = 109;
inline constexpr std::size_t MENU_RECORD_SIZE = 1330;
// COLORS within each menu record: the five colour slots that Setup's colour
// set-up rewrites in place, leaving the rest of the record (its hook token
// among it) as the shell wrote it.
inline constexpr std::size_t MENU_COLORS = 1319;
inline constexpr std::size_t MENUHELP = 9419;
inline constexpr std::size_t STRSCREEN_SIZE = 81;
inline constexpr std::size_t CHECKWORD4 = 13388;
inline constexpr std::size_t CRNTPRINTER = 13390;
inline constexpr std::size_t PRINTINFO_SIZE = 63;
}  // namespace globals_layout

// A view of a shared state record in memory the caller owns (the shell's
// shared mapping, or an OwnedGlobals). Copying the view copies the view, not
// the record. A length byte read from the image is clamped to its field's
// size, so a damaged record never yields a longer string.
class GLOBALSREC {
public:
    explicit GLOBALSREC(std::span<std::uint8_t, GLOBALSREC_SIZE> bytes) : bytes_(bytes) {}

    std::span<std::uint8_t, GLOBALSREC_SIZE> bytes() const { return bytes_; }

    // The check words 1 to 4.
    std::uint16_t CHECKWORD(int which) const;
    void set_CHECKWORD(int which, std::uint16_t value);
    // All four hold their CHECKVALUE, tested in order.
    bool check_words_hold() const;
    // Sets all four to their CHECKVALUE.
    void set_check_words();

    PROJINFO CRNTPROJ() const;
    void set_CRNTPROJ(const PROJINFO& project);

    std::int16_t CRNTMENU() const;
    void set_CRNTMENU(std::int16_t menu);

    FBATTRREC ATTR(LOGICALATTRS role) const;
    void set_ATTR(LOGICALATTRS role, FBATTRREC pair);
    ATTRARRAY ATTRS() const;
    void set_ATTRS(const ATTRARRAY& attributes);

    // Menus 1 to 7. The hook comes back as the hook registered for the
    // token stored (none in a program that registered none).
    toolkit::MENU_RECORD MENU(int number) const;
    void set_MENU(int number, const toolkit::MENU_RECORD& menu);

    // The help line of menu 1..7, item 1..7 (at most 80 characters).
    std::string MENUHELP(int menu, int item) const;
    void set_MENUHELP(int menu, int item, std::string_view text);

    PRINTINFO CRNTPRINTER() const;
    void set_CRNTPRINTER(const PRINTINFO& printer);

private:
    std::span<std::uint8_t, GLOBALSREC_SIZE> bytes_;
};

// A record of the program's own memory: the shell's before it is shared, a
// child's private record, a test's.
class OwnedGlobals {
public:
    GLOBALSREC view() { return GLOBALSREC(std::span<std::uint8_t, GLOBALSREC_SIZE>(bytes_)); }

private:
    std::array<std::uint8_t, GLOBALSREC_SIZE> bytes_{};
};

// Menu hooks travel through the image as tokens: the program that sets a
// hook registers it under a token of its choice (not 0); a program that reads
// a token it has not registered gets no hook.
void register_menu_hook(std::uint32_t token, toolkit::MENU_HOOK hook);

// The record the set-up and file-maintenance programs reach once their
// start-up has bound it.
inline std::optional<GLOBALSREC> GLOBALS;

}  // namespace zarn::common
