/*
 * Turns DOS path text into a drive letter and a list of 8.3 names by string work alone, without
 * asking the host. parse_dos_path takes the drive, starts from that drive's current directory or
 * from the root, then splits at the separators and passes each piece through normalize_name and
 * the character check. The names keep their spelling, and dos_upper supplies the form used for
 * comparing. No state is held here: the current drive and directories come in as arguments.
 */
#include "platform/dos_path.h"

#include "platform/dos_codes.h"

namespace zarn::dos {

namespace {

// Host names are UTF-8, which no DOS program could show or type, so the
// code page's own letters (80h and up) are not taken as name characters.
bool is_name_character(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!': case '#': case '$': case '%': case '&': case '\'': case '(': case ')':
        case '-': case '@': case '^': case '_': case '`': case '{': case '}': case '~':
            return true;
        default:
            return false;
    }
}

std::string_view drop_trailing_blanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A name that may stand in a path, wildcards allowed.
bool is_pattern_name(std::string_view name) {
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    // An empty base refuses ".DBF", and a dot inside the extension refuses "A.B.C". Lengths are
    // not checked: parse_dos_path has them cut by normalize_name first, and is_valid_dos_name
    // measures them itself.
    if (base.empty() || extension.find('.') != std::string_view::npos) return false;
    for (const unsigned char c : name) {
        if (c != '.' && c != '*' && c != '?' && !is_name_character(c)) return false;
    }
    return true;
}

}  // namespace

std::string DosPath::text() const {
    std::string result{drive, ':', '\\'};
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) result += '\\';
        result += components[i];
    }
    return result;
}

std::string DosPath::upper_text() const { return dos_upper(text()); }

bool DosPath::operator==(const DosPath& other) const { return upper_text() == other.upper_text(); }

std::string dos_upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string normalize_name(std::string_view name) {
    const auto dot = name.find('.');
    std::string_view base = drop_trailing_blanks(name.substr(0, dot));
    std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : drop_trailing_blanks(name.substr(dot + 1));
    // The cut can expose blanks from inside the name: "AB      CD" is cut to "AB      " and must
    // become "AB", hence the second trim.
    base = drop_trailing_blanks(base.substr(0, 8));
    // A second dot belongs to the extension, which DOS then refuses; keep it
    // whole so that the check sees it.
    if (extension.find('.') == std::string_view::npos) {
        extension = drop_trailing_blanks(extension.substr(0, 3));
    }
    std::string result(base);
    // A lone dot goes with its empty extension: "PROJ1." becomes "PROJ1".
    if (!extension.empty()) {
        result += '.';
        result += extension;
    }
    return result;
}

bool has_wildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

std::string_view directory_part(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string_view::npos) return path.substr(0, separator + 1);
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string_view();
}

bool is_valid_dos_name(std::string_view name) {
    // Past this check the name holds at most one dot, so the two lengths below cover all of it.
    if (has_wildcards(name) || !is_pattern_name(name)) return false;
    const auto dot = name.find('.');
    const std::size_t base_length = dot == std::string_view::npos ? name.size() : dot;
    const std::size_t extension_length = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    if (base_length > 8 || extension_length > 3) return false;
    return dot == std::string_view::npos || extension_length > 0;
}

int parse_dos_path(std::string_view text, char current_drive,
                   const std::vector<DosPath>& current_directories, DosPath& out) {
    DosPath result;
    result.drive = current_drive;
    if (text.size() >= 2 && text[1] == ':') {
        const char letter = dos_upper(text.substr(0, 1))[0];
        if (letter < 'A' || letter > 'Z') return code::invalid_drive;
        result.drive = letter;
        text.remove_prefix(2);
    }
    const bool absolute = !text.empty() && (text.front() == '\\' || text.front() == '/');
    if (!absolute) {
        // C gives index 2. A list too short for the drive, such as the empty one passed for MOUNTS
        // entries, makes the path start at the root.
        const std::size_t index = static_cast<std::size_t>(result.drive - 'A');
        if (index < current_directories.size()) result.components = current_directories[index].components;
    }

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;  // a leading, trailing or doubled separator
        const std::string_view trimmed = drop_trailing_blanks(piece);
        // The dot names are compared before normalize_name, which would read them as names with an
        // empty base and so have them refused.
        if (trimmed == ".") continue;
        if (trimmed == "..") {
            // At the root the step is dropped, so "C:\..\ZARN" gives "C:\ZARN". No finished path
            // holds a ".." that a later host lookup could meet.
            if (!result.components.empty()) result.components.pop_back();
            continue;
        }
        const std::string name = normalize_name(piece);
        if (!is_pattern_name(name)) return code::path_not_found;
        result.components.push_back(name);
    }
    // Written only here, so a refused path leaves the caller's value as it was.
    out = std::move(result);
    return code::success;
}

}  // namespace zarn::dos
