#pragma once
// The fixed colours of the transfer screen: its frames, lines, list rows,
// labels, windows and messages do not follow the colour roles.

namespace zarn::maintenance::filemav::colour {

inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int grey = 7;  // light grey
inline constexpr int yellow = 14;
inline constexpr int white = 15;

}  // namespace zarn::maintenance::filemav::colour
