// A dialog of every widget on a screen of any size, fed any sequence of
// events: keys, clicks, the wheel, resizes, time passing, arbitrary bytes
// typed and pasted into its fields, list entries and labels set from
// arbitrary bytes, closing and showing again. After every event:
//
// - the focus is on a widget that takes it, or nowhere;
// - the digits-only field holds digits only, and no field more than its
//   maximum;
// - every cell on the screen is clean UTF-8, and every wide character whole;
// - nothing is drawn outside the dialog's window and its shadow;
// - once the dialog is closed, the screen is exactly the program's base.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <tui/keys.h>
#include <tui/screen/display.h>
#include <tui/screen/text.h>
#include <tui/ui.h>
#include <tui/ui/layout.h>

namespace {

namespace ui = tui::ui;
namespace screen = tui::screen;

// abort() makes the fuzzing engine record the input as a crash, and unlike assert() the check
// stays in builds with NDEBUG.
void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "dialog fuzzer: %s\n", what);
    std::abort();
}

// The events come from the fuzzer's bytes; the display only keeps the time.
class FuzzDisplay final : public screen::Display {
  public:
    screen::Size size() const override { return size_; }
    void present(const screen::Surface&, std::optional<screen::Point>) override {}
    tui::InputEvent nextInput() override { return tui::keys::ESC; }
    // Waiting costs no real time: the full limit is added to the clock and no event arrives. The
    // clock moves only here and in pass(), so it depends on the input and not on the speed of the
    // machine.
    std::optional<tui::InputEvent> nextInputWithin(std::chrono::milliseconds limit) override {
        now_ += limit;
        return std::nullopt;
    }
    Clock::time_point now() const override { return now_; }

    void resize(screen::Size size) { size_ = size; }
    void pass(std::chrono::milliseconds time) { now_ += time; }

  private:
    screen::Size size_{80, 25};
    Clock::time_point now_{};
};

// A cursor over the input, which it does not own. Past the end next() gives 0, so a step begun on
// the last byte still finishes, and text() stops short instead of filling up with zeros.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::string text() {
        // The first byte sets the length, 0 to 23, so 25 asks for one byte. What follows is taken
        // as it comes and need not be valid UTF-8.
        const std::size_t length = next() % 24;
        std::string taken;
        while (taken.size() < length && !empty())
            taken.push_back(static_cast<char>(next()));
        return taken;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr tui::KeyCode KEYS[] = {
    tui::keys::TAB,    tui::keys::SHIFT_TAB, tui::keys::ENTER,   tui::keys::ESC,
    tui::keys::UP,     tui::keys::DOWN,      tui::keys::LEFT,    tui::keys::RIGHT,
    tui::keys::HOME,   tui::keys::END,       tui::keys::PAGE_UP, tui::keys::PAGE_DOWN,
    tui::keys::DELETE, tui::keys::BACKSPACE, tui::keys::SPACE,   tui::keys::F1,
};

void paintBase(screen::Surface& base) {
    for (int row = 0; row < base.size().height; ++row) {
        for (int column = 0; column < base.size().width; ++column) {
            // The letter depends on row + column, so neighbours in a row or a column differ and
            // content that has slipped by one cell shows up in the comparison.
            const std::string character(1, static_cast<char>('a' + (row + column) % 26));
            base.set({column, row}, screen::Cell(character, 1, {.background = ui::Colour::Blue}));
        }
    }
}

void requireCellsWhole(const screen::Surface& shown) {
    for (int row = 0; row < shown.size().height; ++row) {
        const auto cells = shown.row(row);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const screen::Cell& cell = cells[column];
            if (cell.isContinuation()) {
                // The two checks work from both sides: a continuation needs a wide cell to its
                // left, and a wide cell needs a continuation to its right, so neither half can be
                // left over, even at the screen's edge.
                require(column > 0 && cells[column - 1].isWide(),
                        "a continuation without its head");
                continue;
            }
            require(screen::isClean(cell.text()), "a cell holds text that is not clean UTF-8");
            if (cell.isWide())
                require(column + 1 < cells.size() && cells[column + 1].isContinuation(),
                        "a wide character cut in two");
        }
    }
}

// Outside the window, its shadow's two columns and its row, the base shows.
void requireNothingOutside(const screen::Surface& shown, const screen::Surface& base,
                           const std::optional<ui::Rect>& window) {
    for (int row = 0; row < shown.size().height; ++row) {
        for (int column = 0; column < shown.size().width; ++column) {
            // The bounds are inclusive. With right() at 40 and bottom() at 12, cells through
            // column 42 and row 13 are left unchecked; without a window every cell is compared.
            const bool covered = window && column >= window->column &&
                                 column <= window->right() + 2 && row >= window->row &&
                                 row <= window->bottom() + 1;
            if (!covered)
                require(shown.at({column, row}) == base.at({column, row}),
                        "a cell outside the dialog changed");
        }
    }
}

struct EveryWidget {
    explicit EveryWidget(ui::Screen& screen) : dialog(screen, {.title = "Every widget"}) {}

    // Must stay ahead of the references: initialisers run in the order of declaration, and every
    // reference below comes from a call to add() on it.
    ui::Dialog dialog;
    ui::TextField& name = dialog.add(ui::TextField({.label = "Name", .width = 8, .maxLength = 12}),
                                     {.row = 0, .column = 1});
    ui::TextField& rows = dialog.add(
        ui::TextField({.label = "Rows", .width = 3, .maxLength = 3, .accepts = ui::digitsOnly}),
        {.row = 1, .column = 1});
    ui::Label& note = dialog.add(ui::Label({.text = "a note"}), {.row = 2, .column = 1});
    ui::CheckBox& check = dialog.add(ui::CheckBox({.label = "Check"}), {.row = 3, .column = 1});
    ui::RadioGroup& radio =
        dialog.add(ui::RadioGroup({.title = "Speed", .choices = {"Slow", "\xe6\x9d\x8e", "Fast"}}),
                   {.row = 4, .column = 1});
    ui::ListBox& list = dialog.add(
        ui::ListBox({.title = "List", .entries = {"one", "two", "three"}, .rows = 3, .width = 8}),
        {.row = 0, .column = 20});
    ui::Table& table =
        dialog.add(ui::Table({.columns = {{.title = "A", .width = 4}, {.title = "B"}},
                              .rows = {{"x", "y"}, {"\xf0\x9f\x91\x8d", "z"}},
                              .visibleRows = 2}),
                   {.row = 5, .column = 20});
    ui::Button& ok =
        dialog.add(ui::Button({.label = "OK", .isDefault = true}), {.row = 9, .column = 1});
    // Each press adds a plus to the note, so one widget's command changes another. The command
    // holds this, so the object must stay in place while the dialog is in use.
    ui::Button& more =
        dialog.add(ui::Button({.label = "More",
                               .role = ui::ButtonRole::Command,
                               .command = [this] { note.setText(note.text() + "+"); }}),
                   {.row = 9, .column = 8});
    ui::Button& cancel = dialog.add(ui::Button({.label = "Cancel", .role = ui::ButtonRole::Cancel}),
                                    {.row = 9, .column = 16});
};

// Indexes are kept in range here: an empty list is skipped before the modulo by its size, and
// insertion also allows the position just past the end. With 3 entries, byte 7 replaces entry 1
// but inserts at 3. Insertion stops at 40 entries.
void setEntries(ui::ListBox& list, Bytes& bytes) {
    switch (bytes.next() % 4) {
        case 0:
            if (list.size() > 0) list.setEntry(bytes.next() % list.size(), bytes.text());
            return;
        case 1:
            if (list.size() < 40) list.insert(bytes.next() % (list.size() + 1), bytes.text());
            return;
        case 2:
            if (list.size() > 0) list.remove(bytes.next() % list.size());
            return;
        default:
            list.setEntries({bytes.text(), bytes.text()});
            return;
    }
}

// insertText() goes straight to the chosen field, whatever has the focus and even when the dialog
// is closed. The other way sends a key to the dialog, and the field chosen first plays no part.
void typeInto(EveryWidget& every, Bytes& bytes) {
    ui::TextField& field = bytes.next() % 2 == 0 ? every.name : every.rows;
    if (bytes.next() % 2 == 0) {
        field.insertText(bytes.text());
    } else {
        every.dialog.handle(tui::keyForCharacter(bytes.next()));
    }
}

// One event from the bytes; false once they run out.
bool step(FuzzDisplay& display, ui::Screen& screen, EveryWidget& every, Bytes& bytes) {
    if (bytes.empty()) return false;
    ui::Dialog& dialog = every.dialog;
    // Gives -20 to 235, so with screens of at most 160 x 60 clicks can land beyond every edge as
    // well as inside.
    const auto column = [&] { return static_cast<int>(bytes.next()) - 20; };
    using Kind = tui::MouseEvent::Kind;
    switch (bytes.next() % 11) {
        case 0:
        case 1:
            dialog.handle(KEYS[bytes.next() % std::size(KEYS)]);
            break;
        case 2:
            dialog.handle(tui::MouseEvent{Kind::LeftClick, column(), column()});
            break;
        case 3: {
            const Kind kinds[] = {Kind::RightClick, Kind::WheelUp, Kind::WheelDown};
            dialog.handle(tui::MouseEvent{kinds[bytes.next() % 3], column(), column()});
            break;
        }
        case 4: {
            const screen::Size size{1 + bytes.next() % 160, 1 + bytes.next() % 60};
            // The display changes first, so that size() already answers with the new size while
            // the screen and then the dialog take in the event.
            display.resize(size);
            const tui::ResizeEvent resized{size.width, size.height};
            screen.follow(resized);
            dialog.handle(resized);
            break;
        }
        case 5:
            display.pass(std::chrono::milliseconds(bytes.next() * 8));
            dialog.tick(screen.now());
            break;
        case 6:
            typeInto(every, bytes);
            break;
        case 7:
            setEntries(every.list, bytes);
            break;
        case 8:
            every.note.setText(bytes.text());
            break;
        case 9:
            // Lets an input go on usefully after Esc or a button has closed the dialog; an open
            // one is left as it is.
            if (!dialog.shown()) {
                dialog.reset();
                dialog.show();
            }
            break;
        default:
            // Three cells for a table of two columns, so a row longer than the columns is tried
            // too. Row 0 is there throughout, as no event here removes rows.
            every.table.setRow(0, {bytes.text(), bytes.text(), bytes.text()});
            break;
    }
    // Several cases change a widget directly, without going through handle(), so the dialog is
    // drawn again before check() looks at the composed screen.
    dialog.redraw();
    return true;
}

void check(ui::Screen& screen, EveryWidget& every) {
    ui::Dialog& dialog = every.dialog;
    const ui::Widget* focused = dialog.focusedWidget();
    require(focused == nullptr || focused->focusable(), "the focus is on a widget that takes none");
    require(ui::digitsOnly(every.rows.text()), "the digits-only field holds more than digits");
    require(every.rows.length() <= 3 && every.name.length() <= 12, "a field past its maximum");
    const screen::Surface& shown = screen.composed();
    requireCellsWhole(shown);
    std::optional<ui::Rect> window;
    // Left empty while the dialog is closed, which makes the next check cover the whole screen and
    // turns any visible cursor into a failure.
    if (dialog.shown()) window = dialog.rect();
    requireNothingOutside(shown, screen.base(), window);
    if (!dialog.shown()) require(shown == screen.base(), "the base is not restored");
    if (const std::optional<ui::Point> cursor = screen.cursor())
        require(window && window->contains(*cursor), "the cursor is outside the dialog");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzDisplay display;
    ui::Screen screen(display);
    // The base follows every resize, as a program's would.
    screen.watchResize([&](ui::Size) { paintBase(screen.base()); });
    paintBase(screen.base());
    EveryWidget every(screen);
    // A lone 0 in Rows refuses OK, so both a refused and an accepted press can be reached; an
    // empty field is accepted.
    every.dialog.onAccept([&] { return every.rows.text() != "0"; });
    every.dialog.show();
    Bytes bytes(data, size);
    while (step(display, screen, every, bytes))
        check(screen, every);
    return 0;
}
