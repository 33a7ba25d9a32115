// The terminal entry of the form: the line that reports the answers goes to
// standard output once the terminal is given back.
//
// Until the terminal console is a display of the screen model itself, the
// form shows through the classic console's 80 x 25 cells: ClassicDisplay
// below puts the surface's top-left 80 x 25 into them, each character that
// code page 437 has as itself and any other as "?".
#include <chrono>
#include <iostream>
#include <string>

#include <tui/console.h>
#include <tui/screen/display.h>
#include <tui/terminal/terminal_main.h>
#include <tui/ui/canvas.h>

#include "form.h"

namespace {

namespace screen = tui::screen;

std::uint8_t codeOf(std::string_view cluster) {
    if (cluster.empty()) return ' ';
    const std::optional<std::string> code = tui::ui::toCp437(cluster);
    return code && code->size() == 1 ? static_cast<std::uint8_t>(code->front()) : '?';
}

class ClassicDisplay final : public screen::Display {
  public:
    screen::Size size() const override { return {tui::SCREEN_COLUMNS, tui::SCREEN_ROWS}; }
    void present(const screen::Surface& surface, std::optional<screen::Point> cursor) override {
        for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
            for (int column = 0; column < tui::SCREEN_COLUMNS; ++column) {
                const screen::Cell& cell = surface.at({column, row});
                const auto attribute =
                    static_cast<std::uint8_t>((cell.style().background.index() & 15U) * 16U +
                                              (cell.style().foreground.index() & 15U));
                tui::writeCell(column, row, tui::makeCell(codeOf(cell.text()), attribute));
            }
        }
        if (cursor) {
            tui::placeCursor(static_cast<std::uint8_t>(cursor->column),
                             static_cast<std::uint8_t>(cursor->row));
        } else {
            tui::placeCursor(0, tui::SCREEN_ROWS);
        }
    }
    tui::InputEvent nextInput() override { return tui::readInput(); }
    std::optional<tui::InputEvent> nextInputWithin(std::chrono::milliseconds limit) override {
        return tui::readInput(limit);
    }
    Clock::time_point now() const override { return Clock::now(); }
};

// runInTerminal takes a plain function, so the line waits here.
std::string reported;

int program() {
    ClassicDisplay display;
    return form::run(display, reported);
}

}  // namespace

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"form", "1.0",
                                "Tab and Shift-Tab move between the fields, Enter means OK,\n"
                                "Esc cancels; the mouse works on every field."};
    const int status = tui::runInTerminal(argc, argv, info, program);
    if (!reported.empty()) std::cout << reported << '\n';
    return status;
}
