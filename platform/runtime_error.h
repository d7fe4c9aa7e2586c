#pragma once
// The end of a program on a file error that it does not test: the terminal
// is given back, "Runtime error NNN" is printed on the console with the
// program's name, and the program ends with NNN as its exit code.

namespace zarn::platform {

[[noreturn]] void runtime_error_end(int code);

}  // namespace zarn::platform
