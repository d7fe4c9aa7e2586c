#pragma once
// The actions behind the items of the sub-menus that start one program each,
// the printer test and compressed-print switch they share, and the project's
// input directory.

#include <string>

namespace zarn::shell {

// True when the printer is ready; otherwise says "Printer not ready." in the
// alert colours and waits for a key.
bool PRINTEROK();
// Sends the selected printer's string that switches compressed print on (or
// off), raw, only when the printer is ready; an empty string sends nothing.
// The strings are read from the shared record at every call, so a printer
// that Setup selects during the run is used from the next call on.
void COMPRESSEDPRINT(bool TURNON);
// The current project's input directory, relative to the system directory:
// PROJDIR without its blanks, "\", "InpData".
std::string INPUTPATH();

// Visitation Report menu: the monthly report, handed to the start command
// through "ZSTART.BAT" (the program ends there with exit code 0; it returns
// only when the printer is not ready), the season database editor, the
// season, area and site review.
void DOVISITATIONREPORT();
void DOEDITSEASONAL();
void DOSEASONALSUMMARY();
// Data Analysis menu: the merge program, the survey schedule report, the
// converter.
void DOMERGEPLIM();
void DOHALDRUN();
void DOCONVERTOLD();
// Data Entry menu: the PLIM program. Data Entry and Data Edit menus: the
// text editor, run from the input directory.
void DORUNPLIM();
void DOTEXTEDIT();
// Data Edit menu: the survey-file checker on a file picked in the input
// directory.
void DOKESTRANE();
// Setup menu items 1 to 5 and File Maintenance items 1, 2, 3 and 5: the
// item's number goes to the program as its choice.
void start_setup(int item);
void start_tollamy(int item);

}  // namespace zarn::shell
