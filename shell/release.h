#pragma once
// The shell's release, shown on its status line.

namespace zarn::shell {

inline constexpr int ZARNMAJORVERSION = 1;
inline constexpr int ZARNMINORVERSION = 1;
inline constexpr int ZARNFIXLEVEL = 2;

}  // namespace zarn::shell
