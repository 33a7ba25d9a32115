// The form's screen on the terminal Display of the whole window: drawn as
// soon as the program runs, then keys are read until q.
#include <variant>

#include <tui/screen/surface.h>
#include <tui/terminal/terminal_main.h>

#include "form_screen.h"

namespace {

int showForm(tui::screen::Display& display, const tui::ProgramArguments&) {
    // Read once, so that the surface, the cells and both loops agree on the size and the index
    // below stays in range.
    const tui::screen::Size size = display.size();
    tui::screen::Surface surface(size);
    const std::vector<bench::form::FormCell> cells = bench::form::screen(size.width, size.height);
    for (int row = 0; row < size.height; ++row) {
        for (int column = 0; column < size.width; ++column) {
            // The cells lie row after row: in a window 80 wide, column 5 of row 2 is at 2 * 80 + 5
            // = 165.
            const bench::form::FormCell& cell =
                cells[static_cast<std::size_t>(row) * size.width + column];
            const tui::screen::Style style{
                tui::screen::Colour::sixteen(static_cast<std::uint8_t>(cell.foreground)),
                tui::screen::Colour::sixteen(static_cast<std::uint8_t>(cell.background))};
            surface.set({column, row}, tui::screen::Cell(cell.text, 1, style));
        }
    }
    // Presented before the first wait for input, so the frame does not depend on a key arriving.
    display.present(surface, std::nullopt);
    for (;;) {
        const tui::InputEvent input = display.nextInput();
        // Null for an event that holds no key code; such events are passed over and the screen is
        // not drawn again.
        const tui::KeyCode* key = std::get_if<tui::KeyCode>(&input);
        if (key != nullptr && tui::keyCharacter(*key) == 'q') return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"first_frame_display", "1.0", "Keys: q ends."};
    return tui::runInTerminal(argc, argv, info, showForm);
}
