/*
 * Splits raw bytes into one or two survey file pairs, runs the merge on them in memory and lists
 * the promises the result breaks. merge_bytes first looks at the check's verdict: a refused input
 * must have left the outputs untouched, and nothing further is examined. For an accepted one the
 * analysis bytes, the time bytes and the remark reports are examined in turn, adding to the same
 * list, so one input can give several findings.
 */
#include "tests/fuzz/merge_input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/pdttype.h"
#include "common/typelist.h"
#include "merge/merge_core.h"
#include "merge/meterrec.h"
#include "tests/merge/memory_survey.h"

namespace zarn::merge::testing {

namespace {

constexpr std::size_t card_size = common::CARD_REC_SIZE;

std::vector<SurveyPair> pairs_of(std::string_view bytes) {
    // Without both count bytes there is nothing to split by, so the input becomes the day file as
    // it stands.
    if (bytes.size() < 2) return {{std::string(bytes), std::string()}};
    // The cast to an unsigned byte keeps counts above 127 from turning negative where char is
    // signed.
    const std::size_t day_cards = static_cast<std::uint8_t>(bytes[0]);
    const std::size_t end_cards = static_cast<std::uint8_t>(bytes[1]);
    std::string_view rest = bytes.substr(2);
    // Takes no more than is left, so a count that promises too many cards gives a shorter file,
    // possibly cut within a card, and leaves rest empty.
    const auto take = [&rest](std::size_t count) {
        const std::string_view taken = rest.substr(0, std::min(rest.size(), count));
        rest.remove_prefix(taken.size());
        return std::string(taken);
    };
    std::vector<SurveyPair> pairs(1);
    pairs[0].day = take(day_cards * card_size);
    pairs[0].end = take(end_cards * card_size);
    if (!rest.empty()) pairs.push_back({std::string(rest), std::string()});
    return pairs;
}

void check_analysis(const std::string& bytes, std::vector<std::string>& broken) {
    if (bytes.size() % common::PDTREC_SIZE != 0) broken.push_back("a cut analysis record");
    // Stops before a cut tail, so each PDTREC is built from its full size.
    for (std::size_t at = 0; at + common::PDTREC_SIZE <= bytes.size(); at += common::PDTREC_SIZE) {
        const common::PDTREC record(std::string_view(bytes).substr(at, common::PDTREC_SIZE));
        if (record.RECTYPE() == common::HEADER1) continue;
        if (record.RECTYPE() != common::DATA1) {
            broken.push_back("an analysis record of kind " + std::to_string(record.RECTYPE()));
            continue;
        }
        const int hour = record.get(common::PDTREC::HR);
        const int minute = record.get(common::PDTREC::MN);
        // 24:00 passes as the end of the day, while 24:01 and 23:60 do not.
        if (hour > 24 || minute > 59 || (hour == 24 && minute != 0)) {
            broken.push_back("an entry time of " + std::to_string(hour) + ":" +
                             std::to_string(minute));
        }
    }
}

void check_times(const std::string& bytes, std::vector<std::string>& broken) {
    if (bytes.size() % common::TMEREC_SIZE != 0) broken.push_back("a cut time record");
    // Looks at the first byte of each record, which a cut one has too, so no whole-record bound is
    // needed here.
    for (std::size_t at = 0; at < bytes.size(); at += common::TMEREC_SIZE) {
        const auto kind = static_cast<std::uint8_t>(bytes[at]);
        if (kind != common::HEADER1 && kind != common::TIME1) {
            broken.push_back("a time record of kind " + std::to_string(kind));
        }
    }
}

void check_reports(const MemoryOutputs& outputs, int areas, std::vector<std::string>& broken) {
    for (int area = 1; area <= common::MAXWULK; ++area) {
        const std::optional<std::string> report = outputs.remarks(area);
        // A report must exist exactly for the accepted areas: with 3 of them, a missing report 2
        // and a present report 4 are both broken promises.
        if (report.has_value() != (area <= areas)) {
            broken.push_back("a remark report for area " + std::to_string(area) +
                             (report ? " of none" : " missing"));
        } else if (report && !report->ends_with("\x0c\r\n")) {
            broken.push_back("the report of area " + std::to_string(area) + " not ended");
        }
    }
    if (outputs.open_reports != 0) broken.push_back("a remark report left open");
}

}  // namespace

std::vector<std::string> merge_bytes(std::string_view bytes) {
    MemorySurveyFiles files(pairs_of(bytes));
    MemoryOutputs outputs;
    RecordingConsole console;
    METERREC meters;
    meters.BEGMON = 1000;
    meters.FRIDAY = 1600;
    meters.ENDMON = 2000;
    meters.PCTTRAFFICWD = 60;
    const CheckedMerge merged = check_and_merge(files, meters, true, outputs, console);

    std::vector<std::string> broken;
    if (!merged.check.accepted()) {
        if (outputs.opened != 0 || !outputs.analysis_bytes().empty() ||
            !outputs.time_bytes().empty() || outputs.remarks(1)) {
            broken.push_back("refused (" + merged.check.reason + ") but written");
        }
        return broken;
    }
    if (merged.code != 0) broken.push_back("merge failed with " + std::to_string(merged.code));
    if (merged.check.areas < 1 || merged.check.areas > common::MAXWULK) {
        broken.push_back("accepted " + std::to_string(merged.check.areas) + " areas");
    }
    check_analysis(outputs.analysis_bytes(), broken);
    check_times(outputs.time_bytes(), broken);
    check_reports(outputs, merged.check.areas, broken);
    return broken;
}

}  // namespace zarn::merge::testing
