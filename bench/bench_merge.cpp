// The merge's speed on a survey file pair of 100,000 cards per file, with 1
// and with 10 areas, remark reports off and on: the whole merge of the
// program up to its outputs in place (the check, the passes, the temporary
// outputs synced and put in place; the survey files are kept for the next
// round), against what it cannot do with less: reading the input bytes once
// per pass and writing the output bytes, each output synced.
//
//   merge/areas:A/remarks:R      the merge
//   baseline/areas:A/remarks:R   a plain read of both files once per area,
//                                then a plain write and sync of the outputs'
//                                bytes
//
// The pairs are made once, in a temporary system directory (TMPDIR, or the
// system's), before the benchmarks run; so is one merge of each kind, which
// gives the baseline the sizes of the outputs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/typelist.h"
#include "merge/mergefiles.h"
#include "merge/meterrec.h"
#include "merge/survey_io.h"
#include "toolkit/screen.h"

namespace zarn::bench {

namespace {

using common::CARD_REC;

constexpr int cards_per_file = 100000;
constexpr int cards_per_period = 50;  // a time card, 48 data cards, a time card
constexpr std::size_t chunk_bytes = 64 * 1024;

std::filesystem::path& input_directory() {
    static std::filesystem::path directory;
    return directory;
}

std::string pair_name(int areas) { return "A" + std::to_string(areas); }

CARD_REC time_card(const char* which, std::int16_t hour) {
    CARD_REC card;
    card.set_kind(common::TIMECD);
    card.set(CARD_REC::ST_DATE, {6, 14, 2005});
    card.set(CARD_REC::AT_DATE, {6, 14, 2005});
    card.set(CARD_REC::ST_HOUR, hour);
    card.set(CARD_REC::AT_HOUR, hour);
    card.set(CARD_REC::AT_MIN, 5);
    card.set(CARD_REC::WHICH, which);
    card.set(CARD_REC::INTERVIEWER, "Avery Holt");
    return card;
}

CARD_REC data_card(int number) {
    CARD_REC card;
    card.set_kind(common::DATACD);
    card.set(CARD_REC::ID_NO, static_cast<std::uint8_t>(number));
    card.set(CARD_REC::NO_AXLES, 2);
    card.set(CARD_REC::PERSON, static_cast<std::uint8_t>(1 + number % 6));
    card.set(CARD_REC::HOURS, static_cast<std::uint8_t>(number % 9));
    card.set(CARD_REC::SP_AREA_USED, static_cast<std::uint8_t>(number % 11));
    card.set(CARD_REC::ZIPCODE, number % 7 == 0 ? "*" : "54321");
    card.set(CARD_REC::REMARKS1, "Came for the fishing");
    card.set(CARD_REC::REMARKS2, number % 5 == 0 ? "*" : "Stayed two nights");
    card.set(CARD_REC::REMARKS7, "Will come back");
    card.set(CARD_REC::ORIGIN, "Dunmore");
    card.set(CARD_REC::IN_HOUR, static_cast<std::uint16_t>(8 + number % 10));
    card.set(CARD_REC::IN_MIN, static_cast<std::uint16_t>(number % 60));
    card.set(CARD_REC::DELETE_REC, number % 97 == 0);
    return card;
}

// A survey file: its two headers, then periods in the clock and, every
// fourth, in the interpolated mode.
std::string survey_file(int areas, std::uint8_t weekday) {
    CARD_REC header;
    header.set_kind(common::HEAD1CD);
    header.set(CARD_REC::PRO_NAME, "Lake Orrin");
    header.set(CARD_REC::PWULK_NO, "WK01");
    header.set(CARD_REC::WD_OR_WE, weekday);
    header.set(CARD_REC::MON_DATE, {6, 13, 2005});
    header.set(CARD_REC::SUR_SITE, "North Ramp");
    header.set(CARD_REC::MUL_AREAS, static_cast<std::uint8_t>(areas));
    CARD_REC names;
    names.set_kind(common::HEAD2CD);
    for (int k = 1; k <= common::MAXWULK; ++k) {
        names.set(CARD_REC::AREANAME(k), "Area " + std::to_string(k));
        names.set(CARD_REC::AREANUM(k), std::to_string(100 + k));
    }
    std::string bytes;
    bytes.reserve(cards_per_file * common::CARD_REC_SIZE);
    bytes.append(header.view());
    bytes.append(names.view());
    for (int card = 2; card < cards_per_file;) {
        const bool hourly = (card / cards_per_period) % 4 == 3;
        const int left = cards_per_file - card;
        const int data_cards = std::min(cards_per_period - 2, left - 2);
        if (data_cards < 0) {
            bytes.append(data_card(card++).view());
            continue;
        }
        bytes.append(time_card(hourly ? "HSTART" : "START", 8).view());
        for (int i = 0; i < data_cards; ++i) bytes.append(data_card(card + 1 + i).view());
        bytes.append(time_card(hourly ? "HSTOP" : "STOP", 17).view());
        card += data_cards + 2;
    }
    return bytes;
}

void write_host_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The progress goes to the video memory, as on the screen, never shown.
class VideoConsole : public merge::MergeConsole {
public:
    void write(std::string_view text) override { toolkit::write_console(text); }
    void beep() override {}
};

merge::METERREC meters() {
    merge::METERREC record;
    record.BEGMON = 1000;
    record.FRIDAY = 1600;
    record.ENDMON = 2000;
    record.PCTTRAFFICWD = 60;
    return record;
}

bool merge_pair(int areas, bool remarks) {
    VideoConsole console;
    const merge::MergeOutcome outcome = merge::merge_into_outputs(
        {"C:\\ZARN\\PROJ1\\InpData\\" + pair_name(areas)}, meters(), remarks, console);
    return outcome.kind == merge::MergeOutcome::Kind::merged;
}

// The outputs' names and sizes after the merge of that kind.
std::vector<std::pair<std::string, std::uintmax_t>> output_sizes(int areas, bool remarks) {
    std::vector<std::pair<std::string, std::uintmax_t>> sizes;
    const std::string name = pair_name(areas);
    for (const auto& entry : std::filesystem::directory_iterator(input_directory())) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(name + ".")) continue;
        const std::string extension = file.substr(name.size() + 1);
        if (extension == "DAY" || extension == "END") continue;
        if (!remarks && extension.starts_with("TX")) continue;
        sizes.emplace_back(file, entry.file_size());
    }
    return sizes;
}

void BM_Merge(benchmark::State& state, int areas, bool remarks) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        if (!merge_pair(areas, remarks)) {
            state.SkipWithError("the merge did not go through");
            return;
        }
        bytes += 2 * cards_per_file * static_cast<std::int64_t>(common::CARD_REC_SIZE) * areas;
    }
    state.SetBytesProcessed(bytes);
}

bool read_whole(const std::filesystem::path& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t got = 0;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
        benchmark::DoNotOptimize(buffer.data());
    }
    return ::close(fd) == 0 && got == 0;
}

bool write_whole(const std::filesystem::path& path, const std::vector<char>& bytes,
                 std::uintmax_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = true;
    for (std::uintmax_t left = size; left > 0 && written;) {
        const std::size_t count =
            left < bytes.size() ? static_cast<std::size_t>(left) : bytes.size();
        written = ::write(fd, bytes.data(), count) == static_cast<ssize_t>(count);
        left -= count;
    }
    written = written && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

void BM_Baseline(benchmark::State& state, int areas, bool remarks) {
    const std::vector<std::pair<std::string, std::uintmax_t>> sizes = output_sizes(areas, remarks);
    std::vector<char> buffer(chunk_bytes);
    const std::vector<char> output(chunk_bytes, 'x');
    const std::string name = pair_name(areas);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bool done = true;
        for (int pass = 0; pass < areas; ++pass) {
            done = done && read_whole(input_directory() / (name + ".DAY"), buffer) &&
                   read_whole(input_directory() / (name + ".END"), buffer);
        }
        for (const auto& [file, size] : sizes) {
            done = done && write_whole(input_directory() / ("PLAIN-" + file), output, size);
        }
        if (!done) {
            state.SkipWithError("the plain read or write failed");
            return;
        }
        bytes += 2 * cards_per_file * static_cast<std::int64_t>(common::CARD_REC_SIZE) * areas;
    }
    state.SetBytesProcessed(bytes);
}

void remove_system_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(input_directory().parent_path().parent_path(), ignored);
}

}  // namespace

}  // namespace zarn::bench

int main(int argc, char** argv) {
    namespace bench = zarn::bench;
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    ::setenv("ZARN_SYSTEM_DIR", pattern.c_str(), 1);
    bench::input_directory() = std::filesystem::path(pattern) / "PROJ1" / "InpData";
    std::filesystem::create_directories(bench::input_directory());
    std::atexit(bench::remove_system_directory);

    for (const int areas : {1, 10}) {
        const std::string name = bench::pair_name(areas);
        bench::write_host_file(bench::input_directory() / (name + ".DAY"),
                               bench::survey_file(areas, 1));
        bench::write_host_file(bench::input_directory() / (name + ".END"),
                               bench::survey_file(areas, 2));
        // One merge with the reports leaves every output the baseline sizes.
        if (!bench::merge_pair(areas, true)) {
            std::fprintf(stderr, "the merge of %s did not go through\n", name.c_str());
            return 1;
        }
        for (const bool remarks : {false, true}) {
            const std::string arguments =
                "areas:" + std::to_string(areas) + "/remarks:" + (remarks ? "1" : "0");
            benchmark::RegisterBenchmark(("merge/" + arguments).c_str(), bench::BM_Merge, areas,
                                         remarks)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("baseline/" + arguments).c_str(), bench::BM_Baseline,
                                         areas, remarks)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
