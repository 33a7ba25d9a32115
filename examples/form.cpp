/*
 * Runs a modal dialog over a painted desktop and turns the final state of its widgets into one
 * line of text and an exit status. run() makes the Screen, askForNewMaze() builds the widgets and
 * waits for the dialog to end, and describe() formats the result. The row count goes through
 * rowsOf() twice on the same text: first in the accept callback, which can refuse it, then when
 * the result is filled in, where it is dereferenced unchecked and so depends on that callback.
 */
#include "form.h"

#include <cctype>
#include <charconv>
#include <vector>

#include <tui/painting.h>
#include <tui/ui.h>

namespace form {

namespace {

namespace ui = tui::ui;

constexpr int MIN_ROWS = 2;
constexpr int MAX_ROWS = 20;

std::vector<std::string> mazeFiles() {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i)
        names.push_back((i < 10 ? "maze0" : "maze") + std::to_string(i) + ".lab");
    return names;
}

// The whole text must be one number: from_chars stops at the first character it cannot use, so
// "12x" parses as 12 but leaves end short of the text's end and is refused. "07" gives 7, while
// "1" and "21" parse and fail the range.
std::optional<int> rowsOf(const std::string& text) {
    int rows = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rows);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    if (rows < MIN_ROWS || rows > MAX_ROWS) return {};
    return rows;
}

std::string lowercase(std::string text) {
    // tolower needs a value that fits an unsigned char, or EOF, so a char that may be negative is
    // cast first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string describe(const NewMaze& maze) {
    return "name=" + maze.name + " rows=" + std::to_string(maze.rows) +
           " walk=" + (maze.showWalk ? "yes" : "no") + " speed=" + maze.speed +
           " maze=" + maze.maze;
}

std::optional<NewMaze> askForNewMaze(ui::Screen& screen) {
    ui::Dialog dialog(screen, {.title = "New maze"});
    auto& name =
        dialog.add(ui::TextField({.label = "Name", .labelWidth = 6, .width = 20, .maxLength = 20}),
                   {.row = 1, .column = 2});
    auto& rows = dialog.add(ui::TextField({.label = "Rows",
                                           .labelWidth = 6,
                                           .width = 2,
                                           .maxLength = 2,
                                           .text = "10",
                                           .accepts = ui::digitsOnly}),
                            {.row = 3, .column = 2});
    auto& walk = dialog.add(ui::CheckBox({.label = "Show the walk", .checked = true}),
                            {.row = 5, .column = 2});
    auto& speed = dialog.add(
        ui::RadioGroup({.title = "Speed", .choices = {"Slow", "Normal", "Fast"}, .chosen = 1}),
        {.row = 7, .column = 2});
    auto& maze = dialog.add(ui::ListBox({.title = "Maze", .entries = mazeFiles(), .rows = 5}),
                            {.row = 1, .column = 32});
    dialog.add(ui::Button({.label = "OK", .isDefault = true}), {.row = 12, .column = 13});
    dialog.add(ui::Button({.label = "Cancel", .role = ui::ButtonRole::Cancel}),
               {.row = 12, .column = 23});

    // False leaves the dialog open with everything typed so far, so the message box runs first and
    // the focus moves to Rows after it has closed.
    dialog.onAccept([&] {
        if (rowsOf(rows.text())) return true;
        ui::MessageBox(screen, {.message = "Rows must be 2 to 20"}).run();
        dialog.focus(rows);
        return false;
    });

    // The desktop is painted again for every new size before the dialog
    // centres itself on it.
    tui::paintDesktop(screen.base());
    const ui::Screen::WatchId desktop =
        screen.watchResize([&](ui::Size) { tui::paintDesktop(screen.base()); });
    const ui::Button* ended = dialog.run();
    // Dropped before either return, so that the callback does not outlive this call.
    screen.unwatchResize(desktop);
    if (ended == nullptr) return std::nullopt;
    return NewMaze{.name = name.text(),
                   .rows = *rowsOf(rows.text()),
                   .showWalk = walk.checked(),
                   .speed = lowercase(speed.chosenText()),
                   .maze = maze.chosenEntry()};
}

int run(tui::screen::Display& display, std::string& line) {
    ui::Screen screen(display);
    const std::optional<NewMaze> answers = askForNewMaze(screen);
    // A cleared screen with the cursor home, where the line is printed next.
    screen.base().fill(screen.bounds(), tui::screen::Cell());
    screen.setBaseCursor(tui::screen::Point{0, 0});
    screen.present();
    line = answers ? describe(*answers) : "cancelled";
    return answers ? 0 : 1;
}

}  // namespace form
