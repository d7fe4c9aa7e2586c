/*
 * Builds the remark report's text by appending to a string the caller owns; nothing is written to
 * a file here. Each remark line is made of blank-filled columns, so the fields line up from card
 * to card whatever their length.
 */
#include "merge/remark_report.h"

#include <cstddef>

#include "toolkit/strings.h"

namespace zarn::merge {

namespace {

using common::CARD_REC;

constexpr std::string_view line_end = "\r\n";
// As wide as the survey number and its ": " (3 + 2), which puts the later remark lines under the
// first.
constexpr std::string_view indent = "     ";
constexpr int name_width = 20;
constexpr int survey_number_width = 3;
constexpr std::size_t first_column = 40;
constexpr std::size_t second_column = 30;

// The text left-aligned in `width` columns. The fields are never wider than
// their columns; one that were would be cut, as PADLEFT cuts.
void append_column(std::string& line, std::string_view text, std::size_t width) {
    // Cutting to the width first also keeps the unsigned width - shown below from wrapping round.
    const std::size_t shown = text.size() < width ? text.size() : width;
    line.append(text.substr(0, shown));
    line.append(width - shown, ' ');
}

void append_pair(std::string& report, const CARD_REC& card, common::StringField first,
                 common::StringField second) {
    append_column(report, card.chars(first), first_column);
    append_column(report, card.chars(second), second_column);
    report.append(line_end);
}

}  // namespace

void append_project_lines(std::string& report, const CARD_REC& header) {
    report.append(line_end);
    report.append("Project: ");
    report.append(toolkit::PADLEFT(header.chars(CARD_REC::PRO_NAME), name_width));
    report.append("    WULK# ");
    report.append(header.chars(CARD_REC::PWULK_NO));
    report.append(line_end);
}

void append_card_remarks(std::string& report, const CARD_REC& card) {
    report.append(
        toolkit::PADRIGHT(toolkit::INT_TO_STR(card.get(CARD_REC::ID_NO)), survey_number_width));
    // Number 7 has become two blanks and "7" by now, so the remarks start in the sixth column.
    report.append(": ");
    append_pair(report, card, CARD_REC::REMARKS1, CARD_REC::REMARKS2);
    report.append(indent);
    append_pair(report, card, CARD_REC::REMARKS3, CARD_REC::REMARKS4);
    report.append(indent);
    append_pair(report, card, CARD_REC::REMARKS5, CARD_REC::REMARKS6);
    report.append(indent);
    // The seventh remark has no partner, so the line ends after the first column.
    append_column(report, card.chars(CARD_REC::REMARKS7), first_column);
    report.append(line_end);
}

}  // namespace zarn::merge
