#pragma once
// The shell's actions called in the test's own process: a temporary
// installation with a current project PROJ1 (its input directory made), a
// selected printer whose strings are ON = 1B 0F and OFF = 12 (hexadecimal),
// a printer file that is ready, and the colour-screen colours.

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "common/utils.h"
#include "shell/colors.h"
#include "shell/shell_state.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temp_system.h"

namespace zarn::testing {

class ShellActionTest : public ::testing::Test {
protected:
    ShellActionTest() {
        system_.make_directory("ZARN/PROJ1");
        system_.make_directory("ZARN/PROJ1/InpData");
        common::PROJINFO project;
        project.PROJNUM = 1;
        project.PROJDIR = "PROJ1   ";  // as a table field gives it, blank-filled
        project.PRINTERSELECTED = true;
        shell::GLOBALS().set_CRNTPROJ(project);
        shell::GLOBALS().set_CRNTPRINTER({"Test printer", "\x1b\x0f", "\x12"});
        shell::GLOBALS().set_ATTRS(shell::colour_screen_defaults);
    }

    std::string printer_bytes() const {
        return system_.exists("printer.out") ? system_.read_file("printer.out") : std::string();
    }

    TempSystem system_;
    ScopedVariable printer_{"ZARN_PRINTER", system_.host("printer.out")};
};

}  // namespace zarn::testing
