#include "common/select_file.h"

#include <string>

#include "common/globals.h"
#include "common/utils.h"
#include "platform/dos_codes.h"
#include "platform/dos_file.h"
#include "toolkit/directory_picker.h"

namespace zarn::common {

namespace {

constexpr int picker_top_row = 8;
constexpr int picker_rows = 8;

// The input directory as the picker shows it, ending in "\".
std::string input_directory() {
    std::string directory;
    // The current drive always has a current directory; were it refused, the
    // path would start at the current drive's root.
    if (dos::get_current_directory(0, directory) != dos::code::success) directory.clear();
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    if (GLOBALS) directory += GLOBALS->CRNTPROJ().PROJDIR;
    directory += '\\';
    directory += INPUTDATADIR;
    directory += '\\';
    return directory;
}

}  // namespace

std::string SELECTFILE(std::string_view mask) {
    toolkit::DTTT.TOPY = picker_top_row;
    toolkit::DTTT.ROWS = picker_rows;
    toolkit::DTTT.ALLOWESC = true;
    toolkit::DTTT.INITSORT = toolkit::directory_sort::extension;
    toolkit::DTTT.ALLOWCD = false;
    toolkit::DTTT.ALLOWINPUT = false;
    int return_code = 0;
    std::string chosen =
        toolkit::DISPLAY_DIRECTORY(input_directory() + std::string(mask), return_code);
    if (return_code == toolkit::directory_result::escaped) return std::string(SELECTFILE_ESCAPED);
    return chosen;
}

}  // namespace zarn::common
