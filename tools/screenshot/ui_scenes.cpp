// The modern layer's pictures: the form at the classic size and at a larger
// one, and a dialog of text in many scripts. They are also the golden
// pictures a test compares with docs/images/.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include <tui/headless_console.h>
#include <tui/painting.h>
#include <tui/ui.h>

#include "form.h"
#include "program_scenes.h"
#include "svg_screen.h"

namespace screenshot {

namespace {

namespace ui = tui::ui;

bool write(const std::filesystem::path& file, const tui::screen::Surface& surface) {
    std::ofstream out(file, std::ios::binary);
    out << renderSurfaceSvg(surface);
    std::cout << file.string() << '\n';
    return static_cast<bool>(out);
}

// The form as it first shows on a display of that size.
std::optional<tui::screen::Surface> formAt(tui::screen::Size size) {
    tui::HeadlessConsole console(size);
    std::optional<tui::screen::Surface> shown;
    console.onKeyRead([&](std::size_t read) {
        if (read == 0) shown = console.presented();
    });
    console.pressKeys("Esc");
    console.pause(1000);
    console.pressKeys("Esc");
    std::string line;
    form::run(console, line);
    return shown;
}

// CJK, combining marks, emoji with modifiers and joiners, and right-to-left
// text, which shows left to right in the order it is stored, as terminals
// show it.
tui::screen::Surface unicodeSample() {
    tui::HeadlessConsole console({64, 18});
    ui::Screen screen(console);
    tui::paintDesktop(screen.base());
    ui::Dialog dialog(screen, {.title = "Unicode \xe2\x80\x94 \xe6\x96\x87\xe5\xad\x97"});
    const char* lines[] = {
        "CJK:       \xe6\xbc\xa2\xe5\xad\x97\xe3\x81\x8b\xe3\x81\xaa \xed\x95\x9c\xea\xb8\x80",
        "Combining: e\xcc\x81 n\xcc\x83 a\xcc\x88 o\xcc\x82\xcc\xa3",
        "Emoji:     \xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd "
        "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d"
        "\xf0\x9f\x91\xa7 \xf0\x9f\x87\xab\xf0\x9f\x87\xb7",
        "Hebrew:    \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d",
        "Arabic:    \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",
    };
    int row = 1;
    for (const char* line : lines)
        dialog.add(ui::Label({.text = line}), {.row = row++, .column = 2});
    dialog.add(ui::TextField(
                   {.label = "Name", .width = 12, .text = "S\xc3\xb8ren \xe6\x9d\x8e\xe9\x9b\xb7"}),
               {.row = row + 1, .column = 2});
    dialog.add(ui::ListBox({.entries = {"\xc5\x81ukasz",
                                        "\xc4\x8c"
                                        "apek",
                                        "\xc3\x89lodie", "A very long name cut at its end"},
                            .rows = 4,
                            .width = 14}),
               {.row = 1, .column = 36});
    dialog.add(ui::Button({.label = "OK", .isDefault = true}), {.row = row + 3, .column = 2});
    dialog.show();
    screen.present();
    return console.presented();
}

}  // namespace

int writeUiScenes(const std::filesystem::path& directory) {
    bool written = true;
    for (const tui::screen::Size size : {tui::screen::Size{80, 25}, tui::screen::Size{120, 40}}) {
        const std::optional<tui::screen::Surface> form = formAt(size);
        if (!form) {
            std::cerr << "screenshot: the form never waited for a key\n";
            return 1;
        }
        const std::string name =
            "form-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".svg";
        written = write(directory / name, *form) && written;
    }
    written = write(directory / "unicode-sample.svg", unicodeSample()) && written;
    return written ? 0 : 1;
}

}  // namespace screenshot
