#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/painting.h>
#include <tui/ui/button.h>
#include <tui/ui/check_box.h>
#include <tui/ui/dialog.h>
#include <tui/ui/label.h>
#include <tui/ui/list_box.h>
#include <tui/ui/message_box.h>
#include <tui/ui/radio_group.h>
#include <tui/ui/text_field.h>

namespace tui::ui {
namespace {

using Screen = HeadlessConsole;
using namespace std::chrono_literals;

// A small dialog: a field, a label, a check box and two buttons, placed at
// (20, 5) so that every cell is known.
struct Sizes {
    Dialog dialog{{.title = "Sizes", .rect = Rect{20, 5, 30, 9}}};
    TextField& rows =
        dialog.add(TextField({.label = "Rows", .width = 3, .text = "10", .accepts = digitsOnly}),
                   {.row = 1, .column = 1});
    Label& note = dialog.add(Label({.text = "2 to 20"}), {.row = 1, .column = 12});
    CheckBox& wide = dialog.add(CheckBox({.label = "Wide"}), {.row = 3, .column = 1});
    Button& ok = dialog.add(Button({.label = "OK", .isDefault = true}), {.row = 4, .column = 1});
    Button& cancel = dialog.add(Button({.label = "Cancel", .role = ButtonRole::Cancel}),
                                {.row = 4, .column = 8});
};

TEST(Dialog, DrawsTheClassicWindowWithItsTitleShadowAndWidgets) {
    HeadlessConsole console;
    paintDesktop();
    const ScreenArray desktop = screenCells();
    Sizes sizes;
    sizes.dialog.show();
    EXPECT_EQ(Screen::rowText(5, 20, 49),
              "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd Sizes \xcd\xcd\xcd\xcd\xcd\xcd"
              "\xcd\xcd\xcd\xcd\xcd\xbb");
    EXPECT_EQ(Screen::attribute(20, 5), 0x03) << "cyan on black";
    EXPECT_EQ(Screen::rowText(7, 21, 39), " Rows 10\xb0   2 to 20");
    EXPECT_EQ(Screen::attribute(21, 7), 0x47) << "light gray on red";
    EXPECT_EQ(Screen::rowText(9, 22, 29), "[ ] Wide");
    EXPECT_EQ(Screen::rowText(11, 22, 27), "\xb3 OK \xb3");
    // The shadow: dark gray on black over what lies beneath.
    EXPECT_EQ(Screen::attribute(50, 6), 0x08);
    EXPECT_EQ(Screen::attribute(51, 13), 0x08);
    EXPECT_EQ(Screen::character(51, 13), cellCharacter(desktop[13 * 80 + 51]));
    EXPECT_EQ(Screen::cursor(), (CursorPosition{29, 7})) << "after the text of the focused field";
    sizes.dialog.hide();
    EXPECT_EQ(screenCells(), desktop);
}

TEST(Dialog, TabAndShiftTabWalkTheFocusOrderWrappingAndSkipLabels) {
    HeadlessConsole console;
    Sizes sizes;
    sizes.dialog.show();
    const std::vector<const Widget*> forwards = {&sizes.wide, &sizes.ok, &sizes.cancel, &sizes.rows,
                                                 &sizes.wide};
    EXPECT_EQ(sizes.dialog.focusedWidget(), &sizes.rows);
    for (const Widget* expected : forwards) {
        EXPECT_TRUE(sizes.dialog.handle(keys::TAB));
        EXPECT_EQ(sizes.dialog.focusedWidget(), expected);
    }
    const std::vector<const Widget*> backwards = {&sizes.rows, &sizes.cancel, &sizes.ok};
    for (const Widget* expected : backwards) {
        EXPECT_TRUE(sizes.dialog.handle(keys::SHIFT_TAB));
        EXPECT_EQ(sizes.dialog.focusedWidget(), expected);
    }
    EXPECT_TRUE(sizes.ok.focused());
    EXPECT_FALSE(sizes.rows.focused());
    EXPECT_EQ(Screen::cursor(), (CursorPosition{0, 25})) << "hidden on a button";
}

TEST(Dialog, AClickFocusesTheWidgetUnderItAndActs) {
    HeadlessConsole console;
    Sizes sizes;
    sizes.dialog.show();
    EXPECT_TRUE(sizes.dialog.handle(MouseEvent{MouseEvent::Kind::LeftClick, 27, 9}));
    EXPECT_EQ(sizes.dialog.focusedWidget(), &sizes.wide);
    EXPECT_TRUE(sizes.wide.checked());
    EXPECT_EQ(Screen::rowText(9, 22, 24), "[X]");
    EXPECT_EQ(Screen::attribute(22, 9), attributeOf(sizes.dialog.theme().focused));
    EXPECT_FALSE(sizes.dialog.handle(MouseEvent{MouseEvent::Kind::LeftClick, 34, 8}))
        << "nothing there";
    EXPECT_FALSE(sizes.dialog.handle(MouseEvent{MouseEvent::Kind::LeftClick, 33, 7}))
        << "a label takes neither the focus nor the click";
    EXPECT_EQ(sizes.dialog.focusedWidget(), &sizes.wide);
    EXPECT_FALSE(sizes.dialog.finished());
}

TEST(Dialog, EnterOnAWidgetThatLeavesItPressesTheDefaultButton) {
    HeadlessConsole console;
    console.pressKeys("5 Enter");
    Sizes sizes;
    EXPECT_EQ(sizes.dialog.run(), &sizes.ok);
    EXPECT_EQ(sizes.rows.text(), "105");
    EXPECT_EQ(console.waits(), (std::vector<std::uint16_t>{500, 250})) << "the pressed look";
}

struct EndingCase {
    const char* name;
    const char* keys;
    bool accepted;
};

class DialogEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(DialogEnding, EndsWithTheButtonOrWithNothingOnCancel) {
    HeadlessConsole console;
    paintDesktop();
    const ScreenArray before = screenCells();
    console.pressKeys(GetParam().keys);
    Sizes sizes;
    const Button* ended = sizes.dialog.run();
    EXPECT_EQ(ended, GetParam().accepted ? &sizes.ok : nullptr);
    EXPECT_EQ(sizes.dialog.result(), ended);
    EXPECT_TRUE(sizes.dialog.finished());
    EXPECT_EQ(screenCells(), before) << "the screen comes back";
    EXPECT_EQ(console.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogEnding,
                         ::testing::Values(EndingCase{"EnterInTheField", "Enter", true},
                                           EndingCase{"EscInTheField", "Esc", false},
                                           EndingCase{"EnterOnTheCheckBox", "Tab Enter", true},
                                           EndingCase{"SpaceOnOk", "Tab Tab Space", true},
                                           EndingCase{"EnterOnCancel", "Tab Tab Tab Enter", false},
                                           EndingCase{"EscOnOk", "Tab Tab Esc", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dialog, AClickOnAButtonPressesItAndARightClickCancels) {
    for (const bool onOk : {true, false}) {
        HeadlessConsole console;
        if (onOk) {
            console.click(23, 11);
        } else {
            console.rightClick(0, 0);
        }
        Sizes sizes;
        EXPECT_EQ(sizes.dialog.run(), onOk ? &sizes.ok : nullptr);
    }
}

TEST(Dialog, TheAcceptCheckKeepsItOpenAndMayMoveTheFocus) {
    HeadlessConsole console;
    console.pressKeys("Backspace Tab Tab Enter 7 Enter");
    Sizes sizes;
    int refused = 0;
    sizes.dialog.onAccept([&] {
        const bool valid = sizes.rows.text() != "1";
        if (!valid) {
            ++refused;
            sizes.dialog.focus(sizes.rows);
        }
        return valid;
    });
    EXPECT_EQ(sizes.dialog.run(), &sizes.ok);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(sizes.rows.text(), "17");
}

TEST(Dialog, ACommandButtonRunsItsCommandAndTheDialogGoesOn) {
    HeadlessConsole console;
    console.pressKeys("Tab Enter Enter Esc");
    Dialog dialog({.title = "Count"});
    int count = 0;
    Label& shown = dialog.add(Label({.text = "0", .width = 3}), {.row = 0, .column = 1});
    dialog.add(Button({.label = "More",
                       .role = ButtonRole::Command,
                       .command = [&] { shown.setText(std::to_string(++count)); }}),
               {.row = 1, .column = 1});
    std::vector<std::string> seen;
    console.onKeyRead([&](std::size_t) {
        seen.push_back(Screen::rowText(dialog.rect().row + 1, dialog.rect().column + 2,
                                       dialog.rect().column + 2));
    });
    EXPECT_EQ(dialog.run(), nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "0", "1", "2"}));
}

TEST(Dialog, OnlyWhatChangedIsDrawnAgain) {
    HeadlessConsole console;
    Sizes sizes;
    sizes.dialog.show();
    // Marks in cells of widgets that the next key leaves alone stay.
    writeCell(33, 7, makeCell('#', 0x1F));   // the label
    writeCell(29, 11, makeCell('#', 0x1F));  // the Cancel button
    writeCell(45, 10, makeCell('#', 0x1F));  // the interior
    sizes.dialog.handle(keys::TAB);
    EXPECT_EQ(Screen::character(33, 7), '#');
    EXPECT_EQ(Screen::character(29, 11), '#');
    EXPECT_EQ(Screen::character(45, 10), '#');
    EXPECT_EQ(Screen::attribute(22, 9), attributeOf(sizes.dialog.theme().focused));
    EXPECT_EQ(Screen::attribute(21, 7), 0x47) << "the field's label lost its focus look";
    sizes.note.setText("3 to 20");
    sizes.dialog.redraw();
    EXPECT_EQ(Screen::rowText(7, 33, 39), "3 to 20");
}

TEST(Dialog, WithoutARectangleItIsSizedFromItsWidgetsAndCentred) {
    HeadlessConsole console;
    Dialog dialog({.title = "Sized"});
    dialog.add(Label({.text = "Twenty characters!!!"}), {.row = 1, .column = 2});
    dialog.add(Button({.label = "OK"}), {.row = 3, .column = 2});
    // Content 22 x 6, a margin of 1, the frame: 25 x 9, centred.
    EXPECT_EQ(dialog.rect(), (Rect{27, 8, 25, 9}));
    Dialog titled({.title = "A title longer than the content"});
    titled.add(Label({.text = "x"}), {.row = 0, .column = 0});
    EXPECT_EQ(titled.rect().width, 33 + 1 + 2);
}

TEST(Dialog, RefusesRectanglesOffTheScreenAndWidgetsOutsideItsInterior) {
    HeadlessConsole console;
    EXPECT_THROW(Dialog({.rect = Rect{60, 5, 20, 5}}), RectError) << "its shadow leaves";
    EXPECT_NO_THROW(Dialog({.rect = Rect{60, 5, 20, 5}, .shadow = false}));
    EXPECT_THROW(Dialog({.rect = Rect{10, 5, 0, 5}}), RectError);
    Dialog small({.title = "Small", .rect = Rect{10, 5, 10, 5}});
    small.add(Label({.text = "far too wide"}), {.row = 0, .column = 0});
    try {
        small.show();
        FAIL() << "shown";
    } catch (const RectError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "dialog \"Small\": a widget at {column 11, row 6, 12 x 1} leaves its interior "
                  "{column 11, row 6, 8 x 3}");
    }
    Dialog huge({.title = "Huge"});
    huge.add(ListBox({.entries = {"a"}, .rows = 30}), {.row = 0, .column = 0});
    EXPECT_THROW(huge.show(), RectError);
}

TEST(Dialog, RunsInALoopTheProgramOwnsWithTimedReads) {
    HeadlessConsole console;
    console.pause(250);
    console.pressKeys("Esc");
    Dialog dialog({.title = "Clock"});
    Label& ticks = dialog.add(Label({.text = "0", .width = 4}), {.row = 1, .column = 1});
    dialog.add(Button({.label = "OK"}), {.row = 2, .column = 1});
    int tick = 0;
    dialog.show();
    while (!dialog.finished()) {
        if (const std::optional<InputEvent> input = readInput(100ms)) {
            dialog.handle(*input);
        } else {
            ticks.setText(std::to_string(++tick));
            dialog.redraw();
        }
    }
    EXPECT_EQ(tick, 2);
    EXPECT_EQ(
        Screen::rowText(dialog.rect().row + 2, dialog.rect().column + 2, dialog.rect().column + 2),
        "2");
    dialog.hide();
    EXPECT_EQ(dialog.result(), nullptr);
    EXPECT_EQ(console.elapsedMs(), 250u);
}

TEST(Dialog, MovesAndGoesIntoContainersWithItsWidgetsStillItsOwn) {
    HeadlessConsole console;
    console.pressKeys("x Enter Tab Tab Enter");
    std::vector<Dialog> dialogs;
    std::vector<TextField*> fields;
    for (const char* title : {"First", "Second"}) {
        Dialog dialog({.title = title});
        fields.push_back(&dialog.add(TextField({.width = 5}), {.row = 0, .column = 0}));
        dialog.add(Button({.label = "OK"}), {.row = 1, .column = 0});
        dialog.add(Button({.label = "No", .role = ButtonRole::Cancel}), {.row = 1, .column = 8});
        dialogs.push_back(std::move(dialog));
    }
    EXPECT_NE(dialogs[0].run(), nullptr);
    EXPECT_EQ(fields[0]->text(), "x");
    EXPECT_EQ(dialogs[1].run(), nullptr);
    Dialog moved = std::move(dialogs[0]);
    EXPECT_EQ(moved.focusedWidget(), fields[0]);
}

// --- Message box -----------------------------------------------------------------

TEST(MessageBox, IsCentredInTheClassicLookAndPutsTheScreenBack) {
    HeadlessConsole console;
    paintDesktop();
    const ScreenArray before = screenCells();
    const std::string message = "Rows must be 2 to 20";
    MessageBox box({.message = message});
    EXPECT_EQ(box.rect(), (Rect{23, 9, 34, 7}));
    std::vector<std::string> shown;
    console.onKeyRead([&](std::size_t) {
        shown = {Screen::rowText(11, 24, 55), Screen::rowText(13, 24, 55)};
    });
    console.pressKeys("x");
    box.run();
    EXPECT_EQ(shown[0], "      Rows must be 2 to 20      ");
    EXPECT_EQ(shown[1], "             \xb3 OK \xb3             ");
    EXPECT_EQ(console.waits(), (std::vector<std::uint16_t>{500, 250}));
    EXPECT_EQ(screenCells(), before);
}

TEST(MessageBox, GoesWhereItIsPutAndRefusesToLeaveTheScreen) {
    HeadlessConsole console;
    console.click(40, 20);
    MessageBox box({.message = "Saved.", .button = "Fine", .at = Point{2, 1}});
    EXPECT_EQ(box.rect(), (Rect{2, 1, 34, 7}));
    std::uint8_t corner = 0;
    console.onKeyRead([&](std::size_t) { corner = Screen::character(2, 1); });
    box.run();
    EXPECT_EQ(corner, 0xC9);
    EXPECT_THROW(MessageBox({.message = "x", .at = Point{50, 1}}), RectError);
    EXPECT_THROW(MessageBox({.message = std::string(80, 'x')}), RectError);
    EXPECT_THROW(MessageBox({.message = "5 \xe2\x82\xac"}), std::invalid_argument);
}

}  // namespace
}  // namespace tui::ui
