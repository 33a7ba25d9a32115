// A program on the terminal Display of the whole window, for the end-to-end
// test: its size at the right of the bottom row, a row of wide and combined
// characters at the top, drawn again after every resize; q ends it.
#include <string>
#include <variant>

#include <tui/screen/surface.h>
#include <tui/terminal/terminal_main.h>

namespace {

using tui::screen::Cell;
using tui::screen::Style;

const Style LOOK{tui::screen::Colour::Yellow, tui::screen::Colour::Blue};

void draw(tui::screen::Display& display) {
    const tui::screen::Size size = display.size();
    tui::screen::Surface surface(size);
    // a, a CJK letter, b, e with a combining acute, c, a letter beyond
    // code page 437, d: each one cell but the CJK letter, which takes two.
    const struct {
        const char* text;
        int width;
    } row[] = {{"a", 1}, {"\xe6\x9d\x8e", 2}, {"b", 1}, {"e\xcc\x81", 1},
               {"c", 1}, {"\xc5\x82", 1},     {"d", 1}};
    int column = 0;
    for (const auto& cluster : row) {
        surface.set({column, 0}, Cell(cluster.text, cluster.width, LOOK));
        column += cluster.width;
    }
    const std::string text =
        "size " + std::to_string(size.width) + "x" + std::to_string(size.height);
    for (std::size_t at = 0; at < text.size(); ++at) {
        surface.set(
            {size.width - static_cast<int>(text.size()) + static_cast<int>(at), size.height - 1},
            Cell(std::string_view(&text[at], 1), 1, LOOK));
    }
    display.present(surface, std::nullopt);
}

int run(tui::screen::Display& display, const tui::ProgramArguments&) {
    draw(display);
    for (;;) {
        const tui::InputEvent input = display.nextInput();
        if (std::holds_alternative<tui::ResizeEvent>(input)) draw(display);
        const tui::KeyCode* key = std::get_if<tui::KeyCode>(&input);
        if (key != nullptr && tui::keyCharacter(*key) == 'q') return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const tui::ProgramInfo info{"whole_window_program", "1.0", "Keys: q ends."};
    return tui::runInTerminal(argc, argv, info, run, {40, 10});
}
