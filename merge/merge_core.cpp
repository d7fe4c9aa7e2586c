/*
 * Merges the survey pairs into the analysis file, the time file and, when asked for, one remark
 * report per area. Each area reads all the files again from the start, the weekday files of all
 * pairs first and the weekend files after them. PROCESSFILE reads card by card and hands headers,
 * data cards and time cards to DOHEADER, DODATA and DOTIME. Time cards set the clock state that
 * later data cards use, so the cards have to be taken in file order. The steps return 0 or an
 * error code, and the first code other than 0 ends the merge.
 */
#include "merge/merge_core.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "common/pdttype.h"
#include "common/typelist.h"
#include "common/utils.h"
#include "merge/merge_arithmetic.h"
#include "merge/remark_report.h"
#include "platform/dos_codes.h"
#include "toolkit/strings.h"

namespace zarn::merge {

namespace {

using common::CARD_REC;
using common::PDTREC;
using common::TMEREC;

// The fields of DATA1 that take a byte of the data card as it is (counts,
// codes and flags alike).
struct ByteCopy {
    std::size_t target;
    std::size_t source;
};

// Both fields of a pair have to be one byte wide, since DODATA moves a single byte by offset
// without the typed accessors. OTHER_AR is listed twice and feeds both ARONLYVISITED and
// ONLYAREAUSED.
constexpr ByteCopy data_byte_copies[] = {
    {PDTREC::NUMAXLES.offset, CARD_REC::NO_AXLES.offset},
    {PDTREC::RETURNTOPR.offset, CARD_REC::RETURNP.offset},
    {PDTREC::RETURNTOAR.offset, CARD_REC::RETURNA.offset},
    {PDTREC::NUMPEOPLE.offset, CARD_REC::PERSON.offset},
    {PDTREC::CAMPEDATPR.offset, CARD_REC::CAMPP.offset},
    {PDTREC::CAMPEDATAR.offset, CARD_REC::CAMPA.offset},
    {PDTREC::CAMPNIGHTS.offset, CARD_REC::NIGHTS.offset},
    {PDTREC::DAYUSEHOURS.offset, CARD_REC::HOURS.offset},
    {PDTREC::AWAYNIGHTS.offset, CARD_REC::NTAWAY.offset},
    {PDTREC::PRNUMPICNIC.offset, CARD_REC::PICNO.offset},
    {PDTREC::PRUSEDPICNIC.offset, CARD_REC::USEPIC.offset},
    {PDTREC::PRUSEDLAUNCH.offset, CARD_REC::USELAN.offset},
    {PDTREC::PRUSEDMARINA.offset, CARD_REC::VISDOC.offset},
    {PDTREC::PRNUMWATERCRAFT.offset, CARD_REC::PERBOT.offset},
    {PDTREC::PRNUMWATERSKI.offset, CARD_REC::PERSKI.offset},
    {PDTREC::PRNUMOTHWATERCRAFT.offset, CARD_REC::PERPLBOT.offset},
    {PDTREC::PRNUMBOATFISH.offset, CARD_REC::PERFST.offset},
    {PDTREC::PRNUMSHOREFISH.offset, CARD_REC::PERFSH.offset},
    {PDTREC::PRNUMHUNT.offset, CARD_REC::NPERHNT.offset},
    {PDTREC::PRNUMICEFISH.offset, CARD_REC::NPERIF.offset},
    {PDTREC::PRNUMSNOWMOBILE.offset, CARD_REC::NPERSMOB.offset},
    {PDTREC::PRNUMCCSKI.offset, CARD_REC::NPERCCS.offset},
    {PDTREC::PRNUMORVRIDE.offset, CARD_REC::NORV.offset},
    {PDTREC::PRNUMSWIM.offset, CARD_REC::PERSW.offset},
    {PDTREC::PRNUMHIKE.offset, CARD_REC::NPERH.offset},
    {PDTREC::PRNUMOTHER.offset, CARD_REC::NO_OTHER.offset},
    {PDTREC::PRNUMSIGHTSEE.offset, CARD_REC::NPERSIG.offset},
    {PDTREC::PRNUMACTIVITY1.offset, CARD_REC::A1.offset},
    {PDTREC::PRNUMACTIVITY2.offset, CARD_REC::A2.offset},
    {PDTREC::PRNUMACTIVITY3.offset, CARD_REC::A3.offset},
    {PDTREC::PRTYPEOTHWATERCRAFT.offset, CARD_REC::POBOATING.offset},
    {PDTREC::ARONLYVISITED.offset, CARD_REC::OTHER_AR.offset},
    {PDTREC::ARNUMPICNIC.offset, CARD_REC::APICNO.offset},
    {PDTREC::ARUSEDPICNIC.offset, CARD_REC::AUSEPIC.offset},
    {PDTREC::ARUSEDLAUNCH.offset, CARD_REC::AUSELAN.offset},
    {PDTREC::ARUSEDMARINA.offset, CARD_REC::AVISDOC.offset},
    {PDTREC::ARNUMWATERCRAFT.offset, CARD_REC::APERBOT.offset},
    {PDTREC::ARNUMWATERSKI.offset, CARD_REC::APERSKI.offset},
    {PDTREC::ARNUMOTHWATERCRAFT.offset, CARD_REC::APERPLBOT.offset},
    {PDTREC::ARNUMBOATFISH.offset, CARD_REC::APERFST.offset},
    {PDTREC::ARNUMSHOREFISH.offset, CARD_REC::APERFSH.offset},
    {PDTREC::ARNUMHUNT.offset, CARD_REC::ANPERHNT.offset},
    {PDTREC::ARNUMICEFISH.offset, CARD_REC::ANPERIF.offset},
    {PDTREC::ARNUMSNOWMOBILE.offset, CARD_REC::ANPERSMOB.offset},
    {PDTREC::ARNUMCCSKI.offset, CARD_REC::ANPERCCS.offset},
    {PDTREC::ARNUMORVRIDE.offset, CARD_REC::ANORV.offset},
    {PDTREC::ARNUMSWIM.offset, CARD_REC::APERSW.offset},
    {PDTREC::ARNUMHIKE.offset, CARD_REC::ANPERH.offset},
    {PDTREC::ARNUMOTHER.offset, CARD_REC::AOTHER.offset},
    {PDTREC::ARNUMSIGHTSEE.offset, CARD_REC::ANPERSIG.offset},
    {PDTREC::ARNUMACTIVITY1.offset, CARD_REC::AA1.offset},
    {PDTREC::ARNUMACTIVITY2.offset, CARD_REC::AA2.offset},
    {PDTREC::ARNUMACTIVITY3.offset, CARD_REC::AA3.offset},
    {PDTREC::ARTYPEOTHWATERCRAFT.offset, CARD_REC::AOBOATING.offset},
    {PDTREC::PRPRIMARYDEST.offset, CARD_REC::PRMDEST.offset},
    {PDTREC::ONLYAREAUSED.offset, CARD_REC::OTHER_AR.offset},
};

// Values of WHICH on a time card. START and HSTART begin a period; DOTIME takes every other value
// as its end, while HOURLYINTERVAL accepts only HSTOP.
constexpr std::string_view START = "START";
constexpr std::string_view HSTART = "HSTART";
constexpr std::string_view HSTOP = "HSTOP";
constexpr std::string_view REFUSED = "REFUSED";
constexpr int survey_year_length = 4;

// The time-file counts are 16-bit; a longer period stores the largest.
std::int16_t stored_count(std::int32_t count) {
    // A count of 40000 is stored as 32767; a plain cast would turn it into a negative number.
    return static_cast<std::int16_t>(std::min<std::int32_t>(count, INT16_MAX));
}

// One more, held below overflow.
void count_one(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

std::int64_t minutes_of(std::int16_t hour, std::int16_t minute) {
    return std::int64_t{hour} * 60 + minute;
}

// One merge from start to end. The files, meter readings, outputs and console are held by
// reference and have to outlive it; the record buffers are reused from card to card.
class Merge {
public:
    Merge(SurveyFiles& files, const METERREC& meters, bool send_remarks, MergeOutputs& outputs,
          MergeConsole& console)
        : files_(files),
          meters_(meters),
          SENDREMARKS(send_remarks),
          outputs_(outputs),
          console_(console) {}

    // The area and file numbers are members so that the handlers below can see what is being
    // worked on. A failure returns at once, leaving the area's report without REMARK_END and
    // without end_remarks.
    int run(int areas) {
        for (area_ = 1; area_ <= areas; ++area_) {
            if (SENDREMARKS) {
                if (const int begun = outputs_.begin_remarks(area_, report_); begun != 0) {
                    return begun;
                }
                if (const int written = report_->write(REMARK_HEADING); written != 0) {
                    return written;
                }
            }
            console_.write("\r\nWeekday: ");
            if (const int merged = pass(Pass::weekday); merged != 0) return merged;
            console_.write("\r\nWeekend: ");
            if (const int merged = pass(Pass::weekend); merged != 0) return merged;
            if (SENDREMARKS) {
                if (const int written = report_->write(REMARK_END); written != 0) return written;
                if (const int ended = outputs_.end_remarks(area_); ended != 0) return ended;
                // The area's report is finished once end_remarks has run, so the pointer is
                // dropped; begin_remarks supplies the next one.
                report_ = nullptr;
            }
        }
        return 0;
    }

private:
    int pass(Pass which) {
        for (file_number_ = 1; file_number_ <= files_.count(); ++file_number_) {
            console_.write("File " + toolkit::INT_TO_STR(file_number_) + "  Area " +
                           toolkit::INT_TO_STR(area_) + "\r\n");
            if (const int processed = PROCESSFILE(which); processed != 0) return processed;
        }
        return 0;
    }

    int PROCESSFILE(Pass which) {
        console_.write("(" + files_.path(file_number_, which) + ") ");
        std::unique_ptr<CardSource> source;
        if (const int opened = files_.open(file_number_, which, source); opened != 0) {
            return opened;
        }
        // The handlers read on through source_: DOHEADER takes the second header card,
        // HOURLYINTERVAL the cards ahead. It points to an object owned by this method's local
        // variable, hence the reset to null before the return.
        source_ = source.get();
        // A clock correction belongs to the file it was found in, so none is carried over; HOURLY
        // and CARDTIME are kept.
        TIMESHIFT = 0;
        int result = 0;
        bool got = false;
        while (result == 0) {
            if (const int read = source_->read(card_, got); read != 0 || !got) {
                result = read;
                break;
            }
            switch (card_.C_TY()) {
                case common::HEAD1CD:
                    // Only the first pair gives headers; in the other files a
                    // header is passed over, and so is its HEAD2CD card, as
                    // every HEAD2CD card is.
                    if (file_number_ == 1) result = DOHEADER();
                    break;
                case common::DATACD:
                    result = DODATA();
                    break;
                case common::TIMECD:
                    result = DOTIME();
                    break;
                default:
                    break;
            }
        }
        source_ = nullptr;
        return result;
    }

    int DOHEADER() {
        console_.write("Header, ");
        bool got = false;
        // This takes the HEAD2CD card out of the stream and into a buffer of its own, since card_
        // is still needed for the project fields. Its kind is not tested here: check_survey_files
        // refuses a first pair in which another card follows.
        if (const int read = source_->read(areas_card_, got); read != 0) return read;
        if (!got) return dos::code::disk_read_error;

        // The buffer still holds the last record written, so it is cleared before the kind and the
        // fields are set; a field not set below would otherwise keep an old value.
        pdt_.clear();
        pdt_.set_kind(common::HEADER1);
        pdt_.set(PDTREC::PRNAME, card_.chars(CARD_REC::PRO_NAME));
        pdt_.set(PDTREC::PRWULK, card_.chars(CARD_REC::PWULK_NO));
        pdt_.set(PDTREC::ARNAME, areas_card_.chars(CARD_REC::AREANAME(area_)));
        pdt_.set(PDTREC::ARWULK, areas_card_.chars(CARD_REC::AREANUM(area_)));
        pdt_.set(PDTREC::SURVEYSITE, card_.chars(CARD_REC::SUR_SITE));
        pdt_.set(PDTREC::WDORWE, card_.get(CARD_REC::WD_OR_WE));
        pdt_.set(PDTREC::SEASON, card_.get(CARD_REC::SEASON));
        pdt_.set(PDTREC::MONDATE, card_.get(CARD_REC::MON_DATE));
        pdt_.set(PDTREC::BEGMON, meters_.BEGMON);
        pdt_.set(PDTREC::FRIDAY, meters_.FRIDAY);
        pdt_.set(PDTREC::ENDMON, meters_.ENDMON);
        pdt_.set(PDTREC::PCTTRAFFICWD, static_cast<std::uint8_t>(meters_.PCTTRAFFICWD));
        pdt_.set(PDTREC::METERINCREMENT, meters_.METERINCREMENT);
        pdt_.set(PDTREC::METERTYPE, card_.get(CARD_REC::MET_TY));
        pdt_.set(PDTREC::TRAFFICDIRS, card_.get(CARD_REC::TRAFFIC));
        pdt_.set(PDTREC::ACTIVITY1NAME, card_.chars(CARD_REC::ACT1));
        pdt_.set(PDTREC::ACTIVITY2NAME, card_.chars(CARD_REC::ACT2));
        pdt_.set(PDTREC::ACTIVITY3NAME, card_.chars(CARD_REC::ACT3));
        // A flag keeps the card's byte, as the data cards' flags do.
        pdt_.bytes()[PDTREC::OTHEROVNGT.offset] = card_.bytes()[CARD_REC::OTH_OVERNIGHT.offset];
        pdt_.set(PDTREC::DATAORIGIN, common::PLIM);
        if (const int written = outputs_.analysis().write(pdt_.view()); written != 0) {
            return written;
        }

        tme_.clear();
        tme_.set_kind(common::HEADER1);
        tme_.set(TMEREC::SURVEYSITE, card_.chars(CARD_REC::SUR_SITE));
        tme_.set(TMEREC::SURVEYYEAR,
                 toolkit::FIRST(survey_year_length,
                                toolkit::INT_TO_STR(card_.get(CARD_REC::MON_DATE).YEAR)));
        if (const int written = outputs_.times().write(tme_.view()); written != 0) return written;

        if (!SENDREMARKS) return 0;
        remarks_.clear();
        append_project_lines(remarks_, card_);
        return report_->write(remarks_);
    }

    // The card was made for the area being merged: its own area, or area 1
    // for a card that names none.
    bool belongs_to_area() const {
        const int used = card_.get(CARD_REC::SP_AREA_USED);
        return used == area_ || (used == 0 && area_ == 1);
    }

    int DODATA() {
        console_.write("Data, ");
        // A deleted card is only counted: it gives no record and no remarks, and it is not taken
        // for a refusal.
        if (card_.get(CARD_REC::DELETE_REC)) {
            count_one(DELCOUNT);
            return 0;
        }
        pdt_.clear();
        pdt_.set_kind(common::DATA1);
        pdt_.set(PDTREC::SURVEYID, card_.get(CARD_REC::ID_NO));
        const auto card_bytes = card_.bytes();
        const auto record_bytes = pdt_.bytes();
        for (const ByteCopy& copy : data_byte_copies) {
            record_bytes[copy.target] = card_bytes[copy.source];
        }
        // A refusal is a card with no axles whose first remark is exactly REFUSED. It is counted
        // for the next stop record and still written as a data record.
        if (card_.get(CARD_REC::NO_AXLES) == 0 && card_.chars(CARD_REC::REMARKS1) == REFUSED) {
            count_one(REFCOUNT);
        }
        const bool own_area = belongs_to_area();
        // The card is written for every area, whichever one it names. A card naming area 2 keeps
        // its REC_OR_NREC byte in area 2 and is stored as NONRECVEH in the others.
        pdt_.set(PDTREC::RVORNRV, own_area ? card_.get(CARD_REC::REC_OR_NREC)
                                           : static_cast<std::uint8_t>(common::NONRECVEH));
        pdt_.set(PDTREC::OTHEROVERNIGHT, card_.chars(CARD_REC::REMARKS2) != "*");
        const std::string_view zipcode = card_.chars(CARD_REC::ZIPCODE);
        pdt_.set(PDTREC::ZIPCODE, zipcode.starts_with('*') ? std::string_view() : zipcode);
        pdt_.set(PDTREC::PTYORIGIN, card_.chars(CARD_REC::ORIGIN));

        // In an hourly period the card's own time is not used: CARDTIME starts at the HSTART time
        // and moves by the step with each card that gets here. From 480 (8:00) with a step of 40,
        // three cards get 520, 560 and 600.
        if (HOURLY) {
            CARDTIME = within_day(std::int64_t{CARDTIME} + TIMESHIFT);
        } else {
            // The card's own time plus the clock correction: a correction of 10 turns 9:30, or 570
            // minutes, into 580, stored as 9:40. Nothing accumulates, as each sum starts afresh
            // from the card.
            CARDTIME = within_day(std::int64_t{TIMESHIFT} +
                                  std::int64_t{card_.get(CARD_REC::IN_HOUR)} * 60 +
                                  card_.get(CARD_REC::IN_MIN));
        }
        // CARDTIME lies in 0 to 1440 after within_day, so both parts fit a byte; 1440 itself is
        // stored as hour 24, minute 0.
        pdt_.set(PDTREC::HR, static_cast<std::uint8_t>(CARDTIME / 60));
        pdt_.set(PDTREC::MN, static_cast<std::uint8_t>(CARDTIME % 60));
        if (const int written = outputs_.analysis().write(pdt_.view()); written != 0) {
            return written;
        }

        // The remarks go only into the report of the area the card belongs to, so that they do not
        // turn up again in the other areas' reports.
        if (!SENDREMARKS || !own_area) return 0;
        remarks_.clear();
        append_card_remarks(remarks_, card_);
        return report_->write(remarks_);
    }

    // Builds the time record and, on the way, sets the state for the data cards that follow: the
    // mode, the shift and the counts. This state is needed in every area, as each one reads the
    // cards anew.
    int DOTIME() {
        console_.write("Time, ");
        const std::string_view which = card_.chars(CARD_REC::WHICH);
        const bool start = which == START || which == HSTART;
        tme_.clear();
        tme_.set_kind(common::TIME1);
        tme_.set(TMEREC::START, start);
        tme_.set(TMEREC::NAME, card_.chars(CARD_REC::INTERVIEWER));
        tme_.set(TMEREC::ACTDATE, card_.get(CARD_REC::AT_DATE));
        tme_.set(TMEREC::ACTTIME, {card_.get(CARD_REC::AT_HOUR), card_.get(CARD_REC::AT_MIN)});
        tme_.set(TMEREC::SYSDATE, card_.get(CARD_REC::ST_DATE));
        tme_.set(TMEREC::SYSTIME, {card_.get(CARD_REC::ST_HOUR), card_.get(CARD_REC::ST_MIN)});

        if (start) {
            // A start record's counts stay 0.
            DELCOUNT = 0;
            REFCOUNT = 0;
            const std::int64_t actual =
                minutes_of(card_.get(CARD_REC::AT_HOUR), card_.get(CARD_REC::AT_MIN));
            if (which == HSTART) {
                HOURLY = true;
                CARDTIME = static_cast<std::int32_t>(actual);
                // TIMESHIFT receives the step here, so DODATA adds it from card to card instead of
                // using it as a clock correction. The time card in card_ stays intact, because the
                // reading ahead has its own buffer.
                if (const int stepped = HOURLYINTERVAL(CARDTIME, TIMESHIFT); stepped != 0) {
                    return stepped;
                }
            } else {
                HOURLY = false;
                // All four numbers have to be in range, or the difference would mean nothing;
                // without it the data cards keep their own times. An actual time of 9:10 against a
                // device time of 9:00 gives 550 - 540 = 10.
                if (clock_times_valid()) {
                    TIMESHIFT =
                        static_cast<std::int32_t>(actual - minutes_of(card_.get(CARD_REC::ST_HOUR),
                                                                      card_.get(CARD_REC::ST_MIN)));
                } else {
                    TIMESHIFT = 0;
                    console_.beep();
                }
            }
        } else {
            // A stop card reports the counts without clearing them; only the next start card does
            // that, so a second stop card would report them again with whatever came since.
            tme_.set(TMEREC::NUMDEL, stored_count(DELCOUNT));
            tme_.set(TMEREC::NUMREF, stored_count(REFCOUNT));
        }
        // Every area meets the same time cards, so only area 1 writes their records; otherwise the
        // file would hold a copy for each area.
        if (area_ != 1) return 0;
        return outputs_.times().write(tme_.view());
    }

    // The start card's hours lie in 0 to 23 and its minutes in 0 to 59.
    bool clock_times_valid() const {
        const auto hour = [](std::int16_t value) { return value >= 0 && value <= 23; };
        const auto minute = [](std::int16_t value) { return value >= 0 && value <= 59; };
        return hour(card_.get(CARD_REC::AT_HOUR)) && hour(card_.get(CARD_REC::ST_HOUR)) &&
               minute(card_.get(CARD_REC::AT_MIN)) && minute(card_.get(CARD_REC::ST_MIN));
    }

    // The step between the entry times of the data cards after an "HSTART"
    // card, spreading them evenly up to the actual time of the "HSTOP" card
    // that closes the period: (stop - start) / K, K the cards strictly
    // between the two (deleted ones too). The file is read ahead and put
    // back where it was. Without an "HSTOP" card as the next time card the
    // step is 0, with a beep.
    int HOURLYINTERVAL(std::int32_t start, std::int32_t& step) {
        // This is the place just after the HSTART card. PROCESSFILE has to go on from there, or
        // the data cards of the period would be skipped.
        const std::int64_t remembered = source_->position();
        std::int64_t K = 0;
        bool got = false;
        bool time_card = false;
        while (true) {
            // An error returns without putting the file back, since it ends the merge anyway.
            if (const int read = source_->read(ahead_, got); read != 0) return read;
            if (!got) break;
            ++K;
            if (ahead_.C_TY() == common::TIMECD) {
                time_card = true;
                break;
            }
        }
        step = 0;
        if (time_card && ahead_.chars(CARD_REC::WHICH) == HSTOP) {
            // Takes the HSTOP card itself out of the count. With start 480, stop 600 and 3 cards
            // between, K goes from 4 to 3 and the step is 120 / 3 = 40. When the HSTOP card
            // follows directly, K is 0, the step stays 0 and no division by zero takes place.
            --K;
            if (K != 0) {
                const std::int64_t stop =
                    minutes_of(ahead_.get(CARD_REC::AT_HOUR), ahead_.get(CARD_REC::AT_MIN));
                step = static_cast<std::int32_t>(round_quotient(stop - start, K));
            }
        } else {
            console_.beep();
        }
        return source_->seek(remembered);
    }

    SurveyFiles& files_;
    const METERREC& meters_;
    const bool SENDREMARKS;
    MergeOutputs& outputs_;
    MergeConsole& console_;

    int area_ = 0;         // the area being merged, 1 to the number of areas
    int file_number_ = 0;  // the pair being read, 1 to the count
    CardSource* source_ = nullptr;
    // Set by begin_remarks and not freed here; it stays null throughout a merge without remarks.
    OutputSink* report_ = nullptr;  // the area's remark report, when asked for

    CARD_REC card_;        // the card last read
    CARD_REC areas_card_;  // the HEAD2CD card of the header being handled
    CARD_REC ahead_;       // the cards HOURLYINTERVAL reads ahead
    PDTREC pdt_;
    TMEREC tme_;
    std::string remarks_;  // lines on their way to the remark report

    // Carried from file to file and from area to area.
    bool HOURLY = false;  // entry times interpolated after an "HSTART" card
    // The entry time of the last data card, minutes after midnight.
    std::int32_t CARDTIME = 0;
    // After a "START" card the clock correction (actual minus device time),
    // after an "HSTART" card the step between two data cards.
    std::int32_t TIMESHIFT = 0;
    std::int32_t DELCOUNT = 0;  // deleted data cards since the last start card
    std::int32_t REFCOUNT = 0;  // refusals since the last start card
};

}  // namespace

// Expects files that check_survey_files has accepted, the number of areas it found and outputs
// that are already open. check_and_merge keeps this order; a direct caller has to do the same.
int merge_survey_files(SurveyFiles& files, int areas, const METERREC& meters, bool SENDREMARKS,
                       MergeOutputs& outputs, MergeConsole& console) {
    return Merge(files, meters, SENDREMARKS, outputs, console).run(areas);
}

CheckedMerge check_and_merge(SurveyFiles& files, const METERREC& meters, bool SENDREMARKS,
                             MergeOutputs& outputs, MergeConsole& console) {
    CheckedMerge result;
    result.check = check_survey_files(files);
    // After a refusal the outputs are not opened and no merge code is assigned, so a caller has to
    // look at check before code.
    if (!result.check.accepted()) return result;
    result.code = outputs.open();
    if (result.code == 0) {
        result.code =
            merge_survey_files(files, result.check.areas, meters, SENDREMARKS, outputs, console);
    }
    return result;
}

}  // namespace zarn::merge
