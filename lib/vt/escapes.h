// The control sequences the terminal side sends, spelled out once.
#pragma once

#include <string>
#include <string_view>

namespace tui::terminal::escapes {

// Synchronized output: the terminal shows what lies between as one frame.
inline constexpr std::string_view SYNC_BEGIN = "\x1b[?2026h";
inline constexpr std::string_view SYNC_END = "\x1b[?2026l";
inline constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
inline constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
inline constexpr std::string_view AUTOWRAP_ON = "\x1b[?7h";
inline constexpr std::string_view AUTOWRAP_OFF = "\x1b[?7l";
inline constexpr std::string_view RESET_ATTRIBUTES = "\x1b[0m";
inline constexpr std::string_view ERASE_SCREEN = "\x1b[2J";
inline constexpr std::string_view CURSOR_HOME = "\x1b[H";
// DECSC and DECRC: the cursor's place saved and put back.
inline constexpr std::string_view SAVE_CURSOR =
    "\x1b"
    "7";
inline constexpr std::string_view RESTORE_CURSOR =
    "\x1b"
    "8";
// Asks for a cursor position report, CSI row ; column R.
inline constexpr std::string_view REQUEST_POSITION = "\x1b[6n";
// Asks for the primary device attributes, CSI ? ... c, which every terminal
// answers: once it has, the questions before it are answered or never will be.
inline constexpr std::string_view REQUEST_DEVICE_ATTRIBUTES = "\x1b[c";
// CAN: ends a control sequence cut short, so that what follows is read anew.
inline constexpr std::string_view CANCEL_SEQUENCE = "\x18";
// Mouse reporting: presses and releases of the buttons and the wheel (mode
// 1000) sent in the SGR form, CSI < b ; x ; y M or m (mode 1006); off in the
// reverse order.
inline constexpr std::string_view MOUSE_REPORTING_ON = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view MOUSE_REPORTING_OFF = "\x1b[?1006l\x1b[?1000l";
// The alternate screen entered, with the cursor saved and the screen cleared
// (mode 1049), and left again with the cursor and the shell's screen back.
inline constexpr std::string_view ALTERNATE_SCREEN_ON = "\x1b[?1049h";
inline constexpr std::string_view ALTERNATE_SCREEN_OFF = "\x1b[?1049l";
// G0 switched to the VT100 line-drawing set and back to ASCII; the restore
// sends the way back too, should an update have been cut inside the set.
inline constexpr std::string_view LINE_DRAWING_ON = "\x1b(0";
inline constexpr std::string_view LINE_DRAWING_OFF = "\x1b(B";

// The absolute cursor move to a 0-based cell, in its full form; the renderer
// has shorter ones of its own for its hot path.
inline std::string cursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

}  // namespace tui::terminal::escapes
