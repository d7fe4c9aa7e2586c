#pragma once
// The remark report of an area (".TX" and a digit): text lines ended by CR
// LF, in the survey data's character set. A heading, then for every header
// handled in the area's passes its project line, for every data card of the
// area that is not deleted its four remark lines, and a form-feed line last.

#include <string>
#include <string_view>

#include "common/typelist.h"

namespace zarn::merge {

// An empty line, "Remark Field Report" and an empty line.
inline constexpr std::string_view REMARK_HEADING = "\r\nRemark Field Report\r\n\r\n";
// The line holding only the form feed.
inline constexpr std::string_view REMARK_END = "\x0c\r\n";

// An empty line, then "Project: ", the project name of the HEAD1CD card
// left-aligned in 20 columns, "    WULK# " and its WULK number.
void append_project_lines(std::string& report, const common::CARD_REC& header);

// The card's survey number right-aligned in 3 columns and ": ", REMARKS1 in
// 40 columns and REMARKS2 in 30; then five blanks, REMARKS3 in 40 and
// REMARKS4 in 30; five blanks, REMARKS5 and REMARKS6 the same; five blanks
// and REMARKS7 in 40. Every column is blank-filled, so the lines are 75, 75,
// 75 and 45 characters long.
void append_card_remarks(std::string& report, const common::CARD_REC& card);

}  // namespace zarn::merge
