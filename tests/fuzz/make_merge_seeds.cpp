// make_merge_seeds DIRECTORY: writes inputs for fuzz_merge (merge_input.h)
// that the merge accepts, each with another kind of interview period, for the
// fuzzer to start from.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/merge/survey_builder.h"

namespace {

namespace built = zarn::merge::testing;

// Lays out one input the way pairs_of in merge_input.cpp splits it: a count byte for day, a count
// byte for end, the cards of both, then second_day. Each count must fit in one byte, so a list
// holds at most 255 cards; the clock seed starts with the bytes 7 and 3.
std::string input_of(const std::vector<std::string>& day, const std::vector<std::string>& end,
                     const std::string& second_day) {
    std::string bytes;
    bytes += static_cast<char>(day.size());
    bytes += static_cast<char>(end.size());
    for (const std::string& card : day) bytes += card;
    for (const std::string& card : end) bytes += card;
    // second_day carries no count: the reader takes whatever is left over as the second pair's day
    // file, so an empty string means there is no second pair.
    return bytes + second_day;
}

built::TimeCard time(const char* which, std::int16_t hour, std::int16_t minute) {
    built::TimeCard card;
    card.which = which;
    card.actual_hour = hour;
    card.actual_minute = minute;
    return card;
}

built::DataCard data(std::uint8_t id, std::uint8_t area) {
    built::DataCard card;
    card.id = id;
    card.area = area;
    card.remarks[0] = "Remark";
    // Even ids get the star and odd ones the digits, so the seeds hold both forms: card 1 has
    // 12345, card 2 has the star.
    card.zipcode = id % 2 == 0 ? "*" : "12345";
    return card;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_merge_seeds DIRECTORY\n", stderr);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    built::Head1 header;
    header.areas = 3;
    const std::string head = built::head1_card(header);
    const std::string areas =
        built::head2_card({{"Beach", "101"}, {"Marina", "102"}, {"Dam", "103"}});

    // Cards 3 and 4 go into the clock seed between its START and STOP, next to an ordinary card 1,
    // so one input holds both a deleted card and one with zero axles.
    built::DataCard removed = data(3, 1);
    removed.deleted = true;
    built::DataCard refused = data(4, 2);
    refused.axles = 0;
    refused.remarks[0] = "REFUSED";
    const std::vector<std::pair<const char*, std::string>> seeds = {
        {"clock", input_of({head, areas, built::time_card(time("START", 8, 10)),
                            built::data_card(data(1, 0)), built::data_card(removed),
                            built::data_card(refused), built::time_card(time("STOP", 9, 0))},
                           {head, areas, built::data_card(data(5, 3))}, "")},
        {"hourly", input_of({head, areas, built::time_card(time("HSTART", 23, 50)),
                             built::data_card(data(1, 1)), built::data_card(data(2, 2)),
                             built::time_card(time("HSTOP", 0, 10))},
                            {head, areas}, "")},
        {"two_pairs", input_of({head, areas, built::time_card(time("HSTART", 10, 0)),
                                built::data_card(data(1, 1))},
                               {head, areas, built::time_card(time("STOP", 11, 0))},
                               head + areas + built::data_card(data(7, 2)))},
        // A survey without weekend cards: the first ".END" file empty.
        {"no_weekend", input_of({head, areas, built::time_card(time("START", 8, 0)),
                                 built::data_card(data(1, 2))},
                                {}, head + areas + built::data_card(data(2, 1)))},
    };
    for (const auto& [name, bytes] : seeds) {
        // Binary mode keeps the count bytes and cards from being translated on hosts that convert
        // line ends; a seed of the same name is overwritten.
        std::ofstream out(directory / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return 1;
    }
    return 0;
}
