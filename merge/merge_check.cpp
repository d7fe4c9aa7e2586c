/*
 * Reads the selected files before the merge does and answers with the number of areas, or with the
 * first file found unfit and the reason. check_survey_files opens the files pair by pair, weekday
 * before weekend, and tests that each holds whole cards; the first pair's cards are also read
 * through for their headers. GETNUMAREAS runs last, since it takes a byte from a first card that
 * the header test has by then shown to be a HEAD1CD card.
 */
#include "merge/merge_check.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "common/typelist.h"
#include "platform/dos_codes.h"
#include "toolkit/strings.h"

namespace zarn::merge {

namespace {

using common::CARD_REC;

CheckResult refused(const SurveyFiles& files, int file_number, Pass pass, std::string reason) {
    CheckResult result;
    result.path = files.path(file_number, pass);
    result.reason = std::move(reason);
    return result;
}

// The first pair's file holds its headers where the merge reads them: a
// HEAD1CD card first, and after every HEAD1CD card its HEAD2CD card. Empty
// when it does; else the reason.
std::string headers_problem(CardSource& source) {
    std::uint8_t kind = 0;
    bool got = false;
    bool expect_second_header = false;
    for (std::int64_t number = 0;; ++number) {
        if (const int read = source.read_kind(kind, got); read != 0) return file_error_reason(read);
        if (!got) break;
        // Two HEAD1CD cards in a row are refused here as well, because the second stands where a
        // HEAD2CD card has to be. A later HEAD2CD card without a HEAD1CD card before it passes.
        if (expect_second_header && kind != common::HEAD2CD) {
            return "a header card is not followed by its second header card";
        }
        if (number == 0 && kind != common::HEAD1CD) return "it does not begin with a header card";
        expect_second_header = kind == common::HEAD1CD;
    }
    // The loop leaves a HEAD1CD card at the very end unjudged; with such a file the merge's
    // DOHEADER would fail on its second read.
    if (expect_second_header) return "its last card is a header card";
    return {};
}

}  // namespace

// Each branch returns some text, as CheckResult counts as accepted while its reason is empty.
std::string file_error_reason(int code) {
    switch (code) {
        case dos::code::file_not_found:
            return "it does not exist";
        case dos::code::path_not_found:
            return "its directory does not exist";
        case dos::code::access_denied:
            return "access to it is denied";
        default:
            return "error " + toolkit::INT_TO_STR(code);
    }
}

CheckResult check_survey_files(SurveyFiles& files) {
    for (int file_number = 1; file_number <= files.count(); ++file_number) {
        for (const Pass pass : {Pass::weekday, Pass::weekend}) {
            std::unique_ptr<CardSource> source;
            if (const int opened = files.open(file_number, pass, source); opened != 0) {
                return refused(files, file_number, pass, file_error_reason(opened));
            }
            const std::int64_t size = source->size();
            // A file of 700 bytes, for example, holds 2 cards and 56 bytes over, so it is refused.
            if (size % static_cast<std::int64_t>(common::CARD_REC_SIZE) != 0) {
                return refused(files, file_number, pass, "its size is not a multiple of 322 bytes");
            }
            // An empty ".END" file is a survey without weekend cards: its
            // passes read nothing and write nothing. The areas and the headers
            // come from the first ".DAY" file, which must hold them.
            if (file_number != 1 || (size == 0 && pass == Pass::weekend)) continue;
            // Only the first ".DAY" file can still be empty here.
            if (size == 0) return refused(files, file_number, pass, "it is empty");
            if (std::string problem = headers_problem(*source); !problem.empty()) {
                return refused(files, file_number, pass, std::move(problem));
            }
        }
    }
    CheckResult result;
    if (const int got = GETNUMAREAS(files, result.areas); got != 0) {
        return refused(files, 1, Pass::weekday, file_error_reason(got));
    }
    if (result.areas < 1 || result.areas > common::MAXWULK) {
        return refused(files, 1, Pass::weekday,
                       "it gives " + toolkit::INT_TO_STR(result.areas) + " areas, not 1 to 10");
    }
    return result;
}

int GETNUMAREAS(SurveyFiles& files, int& areas) {
    std::unique_ptr<CardSource> source;
    if (const int opened = files.open(1, Pass::weekday, source); opened != 0) return opened;
    CARD_REC card;
    bool got = false;
    if (const int read = source->read(card, got); read != 0) return read;
    // The end of the file is no error to the card source, so a code has to be supplied here.
    if (!got) return dos::code::disk_read_error;
    areas = card.get(CARD_REC::MUL_AREAS);
    return 0;
}

}  // namespace zarn::merge
