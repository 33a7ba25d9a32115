/*
 * Drives dialogs, message boxes, confirmations and prompts through a scripted display and checks
 * the cells, cursor and results that come out. A test paints the base surface, queues keys, clicks
 * or pauses, and then either lets run() consume them or calls handle(), tick() and redraw()
 * itself. Time is passed in or simulated, so a button's pressed look of 500 ms and then 250 ms
 * costs no real waiting. Expected positions are absolute screen cells, worked out from a dialog's
 * rectangle, its one-cell frame and the widget's place in the interior.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <tui/ui/button.h>
#include <tui/ui/check_box.h>
#include <tui/ui/dialog.h>
#include <tui/ui/label.h>
#include <tui/ui/list_box.h>
#include <tui/ui/message_box.h>
#include <tui/ui/radio_group.h>
#include <tui/ui/screen.h>
#include <tui/ui/text_field.h>

#include "scripted_display.h"

namespace tui::ui {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedDisplay;

// The base surface in a pattern of characters and colours, so that a cell a
// dialog leaves behind, or one it fails to show through, is seen.
void paintPattern(screen::Surface& surface) {
    for (int row = 0; row < surface.size().height; ++row) {
        for (int column = 0; column < surface.size().width; ++column) {
            // The characters run from '!' (33) to 'z' (33 + 89), so a space is never painted and a
            // blanked cell stands out. The 7 shifts neighbouring rows against each other: row 0
            // starts with '!' and row 1 with '(', so text restored one row off is noticed too.
            const std::string character(1, static_cast<char>('!' + (row * 7 + column) % 90));
            surface.set(
                {column, row},
                screen::Cell(character, 1,
                             {.foreground = Colour::sixteen(static_cast<std::uint8_t>(column)),
                              .background = Colour::Blue}));
        }
    }
}

// A display, the screen on it and the base painted.
struct Fixture {
    explicit Fixture(Size size = {80, 25}) : display(size), screen(display) {
        // Painted before a test opens its dialog, so whatever a dialog uncovers has known contents
        // to be compared with.
        paintPattern(screen.base());
    }
    // What shows now.
    const screen::Surface& shown() {
        // Presenting comes first because the display knows just what was last presented. The
        // result is a reference, so a test that needs the earlier picture for a later comparison
        // stores a copy of it.
        screen.present();
        return display.shown();
    }
    std::string rowText(int row, int first, int last) {
        screen.present();
        return display.rowText(row, first, last);
    }
    Style style(int column, int row) {
        screen.present();
        return display.cell(column, row).style();
    }

    // Must stay declared before screen: members are initialised in declaration order, and the
    // screen is constructed on this display.
    ScriptedDisplay display;
    Screen screen;
};

// A small dialog: a field, a label, a check box and two buttons, placed at
// (20, 5) so that every cell is known.
struct Sizes {
    explicit Sizes(Screen& screen)
        : dialog(screen, {.title = "Sizes", .rect = Rect{20, 5, 30, 9}}) {}
    // Declared first because the initialisers below call add() on it. Their order is also the
    // focus order the tests expect: rows, wide, ok, cancel, with the label passed over. Places are
    // relative to the interior, which starts at (21, 6), so row 1, column 1 is screen cell (22,
    // 7).
    Dialog dialog;
    TextField& rows =
        dialog.add(TextField({.label = "Rows", .width = 3, .text = "10", .accepts = digitsOnly}),
                   {.row = 1, .column = 1});
    Label& note = dialog.add(Label({.text = "2 to 20"}), {.row = 1, .column = 12});
    CheckBox& wide = dialog.add(CheckBox({.label = "Wide"}), {.row = 3, .column = 1});
    // A button is three rows tall, so row 4 of the interior puts its label on screen row 11, in
    // columns 22 to 27.
    Button& ok = dialog.add(Button({.label = "OK", .isDefault = true}), {.row = 4, .column = 1});
    Button& cancel = dialog.add(Button({.label = "Cancel", .role = ButtonRole::Cancel}),
                                {.row = 4, .column = 8});
};

// Hands the dialog the time until nothing is timed any more.
void playOut(Dialog& dialog) {
    // Ticks with the due time itself, so the display's clock does not move. Ending depends on
    // tick() either clearing the deadline or setting a later one, as a press does with its second
    // stage.
    while (const std::optional<Dialog::TimePoint> due = dialog.nextDeadline())
        dialog.tick(*due);
}

TEST(Dialog, DrawsTheClassicWindowAsALayerWithItsTitleShadowAndWidgets) {
    Fixture f;
    // A copy, taken before the dialog exists. It serves twice: to show that the base was not drawn
    // on, and that hiding brings the same picture back.
    const screen::Surface base = f.screen.base();
    Sizes sizes(f.screen);
    sizes.dialog.show();
    // The title with a space on either side takes 7 of the 30 columns and the corners 2. The other
    // 21 split into 10 on the left and 11 on the right, so the odd cell goes to the right.
    EXPECT_EQ(f.rowText(5, 20, 49),
              "\u2554\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550 Sizes "
              "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2557");
    const Theme theme;
    EXPECT_EQ(f.style(20, 5), theme.dialogFrame.style());
    // The field is 3 wide and holds "10", so its third cell shows the filler at column 29. The
    // cursor is expected in that same cell further down.
    EXPECT_EQ(f.rowText(7, 21, 39), " Rows 10\u2591   2 to 20");
    EXPECT_EQ(f.style(21, 7), theme.dialog.style());
    EXPECT_EQ(f.rowText(9, 22, 29), "[ ] Wide");
    EXPECT_EQ(f.rowText(11, 22, 27), "\u2502 OK \u2502");
    // The shadow: dark gray on black over what lies beneath.
    EXPECT_EQ(f.style(50, 6).foreground, Colour::DarkGray);
    EXPECT_EQ(f.style(51, 13).background, Colour::Black);
    // The shadow changes the colours of a cell but keeps its character, which is why the text is
    // compared with the base here and the style is not.
    EXPECT_EQ(f.shown().at({51, 13}).text(), base.at({51, 13}).text());
    EXPECT_EQ(f.display.cursor(), (Point{29, 7})) << "after the text of the focused field";
    EXPECT_EQ(f.screen.base(), base) << "the program's own surface is not drawn on";
    sizes.dialog.hide();
    EXPECT_EQ(f.shown(), base);
}

TEST(Dialog, TabAndShiftTabWalkTheFocusOrderWrappingAndSkipLabels) {
    Fixture f;
    Sizes sizes(f.screen);
    sizes.dialog.show();
    // Starts after the field, which has the focus on opening. The fourth Tab wraps from the last
    // button back to the field, and the fifth shows that the walk goes on from there.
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
    f.screen.present();
    EXPECT_EQ(f.display.cursor(), std::nullopt) << "hidden on a button";
}

TEST(Dialog, AClickFocusesTheWidgetUnderItAndActs) {
    Fixture f;
    Sizes sizes(f.screen);
    sizes.dialog.show();
    // The check box starts at column 22, so column 27 is inside its caption: the caption takes the
    // click as well as the brackets do.
    EXPECT_TRUE(sizes.dialog.handle(MouseEvent{MouseEvent::Kind::LeftClick, 27, 9}));
    EXPECT_EQ(sizes.dialog.focusedWidget(), &sizes.wide);
    EXPECT_TRUE(sizes.wide.checked());
    EXPECT_EQ(f.rowText(9, 22, 24), "[X]");
    EXPECT_EQ(f.style(22, 9), sizes.dialog.theme().focused.style());
    // Row 8 lies between the field on row 7 and the check box on row 9. A false result tells the
    // caller that the event was not used.
    EXPECT_FALSE(sizes.dialog.handle(MouseEvent{MouseEvent::Kind::LeftClick, 34, 8}))
        << "nothing there";
    EXPECT_FALSE(sizes.dialog.handle(MouseEvent{MouseEvent::Kind::LeftClick, 33, 7}))
        << "a label takes neither the focus nor the click";
    EXPECT_FALSE(sizes.dialog.handle(MouseEvent{MouseEvent::Kind::LeftClick, 5, 5}))
        << "outside the dialog";
    EXPECT_EQ(sizes.dialog.focusedWidget(), &sizes.wide);
    EXPECT_FALSE(sizes.dialog.finished());
}

TEST(Dialog, EnterOnAWidgetThatLeavesItPressesTheDefaultButton) {
    Fixture f;
    f.display.pressKeys("5 Enter");
    Sizes sizes(f.screen);
    EXPECT_EQ(sizes.dialog.run(), &sizes.ok);
    EXPECT_EQ(sizes.rows.text(), "105");
    // The list holds the two waits of the press, 500 ms and then 250 ms. Their sum, 750 ms, is the
    // time other tests pass to tick() to finish a press in one go.
    EXPECT_EQ(f.display.timeouts(), (std::vector<std::int64_t>{500, 250})) << "the pressed look";
}

struct EndingCase {
    // Becomes the suffix of the test's name, so it has to be unique within the suite and made of
    // letters and digits, as GoogleTest demands.
    const char* name;
    const char* keys;
    // True when run() is to return the OK button. Pressing the Cancel button gives null just as
    // Esc does, so a caller cannot tell the two apart by the result.
    bool accepted;
};

class DialogEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(DialogEnding, EndsWithTheButtonOrWithNothingOnCancel) {
    Fixture f;
    const screen::Surface before = f.shown();
    f.display.pressKeys(GetParam().keys);
    Sizes sizes(f.screen);
    const Button* ended = sizes.dialog.run();
    EXPECT_EQ(ended, GetParam().accepted ? &sizes.ok : nullptr);
    EXPECT_EQ(sizes.dialog.result(), ended);
    EXPECT_TRUE(sizes.dialog.finished());
    // Reads the display directly instead of through the fixture, which would present first. The
    // picture is thus the one run() itself left behind.
    EXPECT_EQ(f.display.shown(), before) << "the screen comes back";
    EXPECT_EQ(f.display.inputsLeft(), 0u);
}

// Focus starts in the field, so two Tabs reach OK and three reach Cancel. Enter on the check box
// goes to the default button, but Enter on the Cancel button presses that button and not the
// default.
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
        Fixture f;
        if (onOk) {
            f.display.click(23, 11);
        } else {
            // Cell (0, 0) is far outside the dialog, yet a right click there cancels. A left click
            // outside is ignored by handle().
            f.display.rightClick(0, 0);
        }
        Sizes sizes(f.screen);
        EXPECT_EQ(sizes.dialog.run(), onOk ? &sizes.ok : nullptr);
    }
}

TEST(Dialog, TheAcceptCheckKeepsItOpenAndMayMoveTheFocus) {
    Fixture f;
    // Backspace turns "10" into "1" and two Tabs reach OK, whose Enter is refused. The check moves
    // the focus to the field, so 7 makes "17", and the last Enter leaves the field for the default
    // button and is accepted.
    f.display.pressKeys("Backspace Tab Tab Enter 7 Enter");
    Sizes sizes(f.screen);
    int refused = 0;
    // Returning false keeps the dialog open. The focus is moved inside the check, so it is already
    // in place when the next key is handled.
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
    Fixture f;
    // A second apart, so that each press is over before the next key.
    f.display.pressKeys("Tab Enter");
    f.display.pause(1000);
    f.display.pressKeys("Enter");
    f.display.pause(1000);
    f.display.pressKeys("Esc");
    Dialog dialog(f.screen, {.title = "Count"});
    int count = 0;
    Label& shown = dialog.add(Label({.text = "0", .width = 3}), {.row = 0, .column = 1});
    dialog.add(Button({.label = "More",
                       .role = ButtonRole::Command,
                       .command = [&] { shown.setText(std::to_string(++count)); }}),
               {.row = 1, .column = 1});
    std::vector<std::string> seen;
    // Runs as a key is about to be read, so it sees the screen as the previous key left it. The
    // label sits at interior row 0, column 1, hence one row down and two columns in from the
    // corner.
    f.display.onRead([&](std::size_t) {
        seen.push_back(f.display.rowText(dialog.rect().row + 1, dialog.rect().column + 2,
                                         dialog.rect().column + 2));
    });
    EXPECT_EQ(dialog.run(), nullptr);
    EXPECT_EQ(count, 2);
    // Four keys give four readings: before Tab, before the first Enter, after the first command
    // and after the second. Tab changes nothing because the one button is the one widget that
    // takes the focus.
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "0", "1", "2"}));
}

TEST(Dialog, OnlyWhatChangedIsDrawnAgain) {
    Fixture f;
    Sizes sizes(f.screen);
    sizes.dialog.show();
    screen::Surface& layer = f.screen.surfaceOf(*sizes.dialog.layer());
    // Marks in cells of widgets that the next key leaves alone stay.
    const screen::Cell mark("#", 1, {});
    // Positions on the layer are relative to the dialog's corner at (20, 5): (13, 2) is screen
    // cell (33, 7), the first character of the label.
    layer.set({13, 2}, mark);  // the label
    layer.set({9, 6}, mark);   // the Cancel button
    layer.set({25, 5}, mark);  // the interior
    // Moves the focus from the field to the check box, so those two are redrawn. Clearing and
    // redrawing the whole layer would wipe out the three marks.
    sizes.dialog.handle(keys::TAB);
    EXPECT_EQ(f.rowText(7, 33, 33), "#");
    EXPECT_EQ(f.rowText(11, 29, 29), "#");
    EXPECT_EQ(f.rowText(10, 45, 45), "#");
    EXPECT_EQ(f.style(22, 9), sizes.dialog.theme().focused.style());
    EXPECT_EQ(f.style(21, 7), sizes.dialog.theme().dialog.style())
        << "the field's label lost its focus look";
    sizes.note.setText("3 to 20");
    // The text was changed from outside an event, so the program asks for the drawing. This time
    // the label itself is redrawn and its mark gives way to the "3".
    sizes.dialog.redraw();
    EXPECT_EQ(f.rowText(7, 33, 39), "3 to 20");
}

TEST(Dialog, WithoutARectangleItIsSizedFromItsWidgetsAndCentred) {
    Fixture f;
    Dialog dialog(f.screen, {.title = "Sized"});
    // Twenty characters from column 2 end at 22, and the three-row button from row 3 ends at 6,
    // which gives the 22 x 6 content. Centring rounds down: (80 - 25) / 2 is 27 and (25 - 9) / 2
    // is 8.
    dialog.add(Label({.text = "Twenty characters!!!"}), {.row = 1, .column = 2});
    dialog.add(Button({.label = "OK"}), {.row = 3, .column = 2});
    // Content 22 x 6, a margin of 1, the frame: 25 x 9, centred.
    EXPECT_EQ(dialog.rect(), (Rect{27, 8, 25, 9}));
    Dialog titled(f.screen, {.title = "A title longer than the content"});
    titled.add(Label({.text = "x"}), {.row = 0, .column = 0});
    // The title has 31 characters and a space on either side, so 33, then the margin of 1 and the
    // frame of 2. The wider of title and content decides.
    EXPECT_EQ(titled.rect().width, 33 + 1 + 2);
}

TEST(Dialog, RefusesRectanglesOnNoScreenAndWidgetsOutsideItsOwnRectangle) {
    Fixture f;
    EXPECT_THROW(Dialog(f.screen, {.rect = Rect{10, 5, 0, 5}}), RectError);
    EXPECT_THROW(Dialog(f.screen, {.rect = Rect{-1, 5, 10, 5}}), RectError);
    // Adding the width to this column would overflow an int, as would the row plus the height in
    // the next case. Both must be refused without being wrapped into a harmless-looking rectangle.
    EXPECT_THROW(Dialog(f.screen, {.rect = Rect{INT_MAX, 0, 10, 5}}), RectError);
    EXPECT_THROW(Dialog(f.screen, {.rect = Rect{0, INT_MAX - 2, 10, 5}}), RectError);
    // Columns 60 to 79 just fit on the 80 available. The shadow would fall beyond them and is cut
    // instead of making the rectangle invalid.
    EXPECT_NO_THROW(Dialog(f.screen, {.rect = Rect{60, 5, 20, 5}})) << "its shadow is cut";
    Dialog small(f.screen, {.title = "Small", .rect = Rect{10, 5, 10, 5}});
    try {
        // A fixed rectangle does not grow with its widgets. The interior is 8 wide and the label
        // 12, so add() throws, and the message gives both in screen coordinates.
        small.add(Label({.text = "far too wide"}), {.row = 0, .column = 0});
        FAIL() << "added";
    } catch (const RectError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "dialog \"Small\": a widget at {column 11, row 6, 12 x 1} leaves its interior "
                  "{column 11, row 6, 8 x 3}");
    }
}

TEST(Dialog, IsNeverLargerThanTheScreenAndCutsWhatDoesNotFit) {
    Fixture f({40, 10});
    Dialog huge(f.screen, {.title = "Huge"});
    // Thirty rows on a screen of ten. A dialog without a rectangle of its own is limited to the
    // screen and its contents are cut, where a fixed one would refuse the widget.
    huge.add(ListBox({.entries = {"a"}, .rows = 30}), {.row = 0, .column = 0});
    huge.add(Label({.text = std::string(200, 'x')}), {.row = 0, .column = 3});
    EXPECT_NO_THROW(huge.show());
    EXPECT_EQ(huge.rect(), (Rect{0, 0, 40, 10}));
    EXPECT_EQ(f.rowText(1, 38, 39), "\u2026\u2551") << "the long label cut, the frame whole";
    Dialog placed(f.screen, {.rect = Rect{30, 5, 30, 8}});
    placed.show();
    // A valid rectangle that reaches past the edge keeps its size and moves: 40 - 30 gives column
    // 10 and 10 - 8 gives row 2.
    EXPECT_EQ(placed.rect(), (Rect{10, 2, 30, 8})) << "moved onto the screen";
}

TEST(Dialog, ACentredDialogIsCentredAgainAfterAResize) {
    Fixture f;
    // Queues the resize as input. The screen stays at 80 x 25 until the event is read, which is
    // why the first centring is checked against the old size.
    f.display.resizeTo({120, 40});
    Dialog centred(f.screen, {.title = "Centred"});
    centred.add(Button({.label = "OK"}), {.row = 0, .column = 0});
    centred.show();
    EXPECT_EQ(centred.rect(), centredIn({0, 0, 80, 25}, centred.rect().size()));
    // Reading the event is enough: the dialog is centred again without the event being handed to
    // its handle().
    std::optional<InputEvent> input = f.screen.waitForInput(std::nullopt);
    ASSERT_TRUE(input && std::holds_alternative<ResizeEvent>(*input));
    EXPECT_EQ(f.screen.size(), (Size{120, 40}));
    EXPECT_EQ(centred.rect(), centredIn({0, 0, 120, 40}, centred.rect().size()));
    const Rect& rect = centred.rect();
    EXPECT_EQ(f.rowText(rect.row, rect.column, rect.column), "\u2554");
    EXPECT_EQ(f.screen.layers().areaOf(*centred.layer()), rect);
}

TEST(Dialog, RunsInALoopTheProgramOwnsWithoutWaitingInsideAnEvent) {
    Fixture f;
    f.display.pause(250);
    f.display.pressKeys("Enter");
    Dialog dialog(f.screen, {.title = "Clock"});
    Label& ticks = dialog.add(Label({.text = "0", .width = 4}), {.row = 1, .column = 1});
    dialog.add(Button({.label = "OK"}), {.row = 2, .column = 1});
    const Button* closedWith = nullptr;
    int closes = 0;
    dialog.onClose([&](const Button* button) {
        closedWith = button;
        ++closes;
    });
    int tick = 0;
    dialog.show();
    while (dialog.shown()) {
        // The loop waits for whichever comes first, the dialog's deadline or the clock's next 100
        // ms. Leaving out the dialog's deadline would end the press late.
        std::optional<Dialog::TimePoint> due = dialog.nextDeadline();
        const Dialog::TimePoint clock = f.screen.now() + 100ms;
        // The empty case has to be tested first, because without a press running there is no
        // deadline to compare with.
        if (!due || clock < *due) due = clock;
        if (const std::optional<InputEvent> input = f.screen.waitForInput(due)) {
            dialog.handle(*input);
        } else {
            ticks.setText(std::to_string(++tick));
        }
        // Called after input as well as after a timeout, since this is what moves a press on and
        // closes the dialog. The loop ends by shown() turning false.
        dialog.tick(f.screen.now());
        dialog.redraw();
    }
    // Timeouts at 100 and 200 ms give 2, then Enter arrives at 250. After it come 350, 450, 550,
    // 650 and 750, where the first stage ends, then 850, 950 and the final deadline at 1000, which
    // makes 8.
    EXPECT_EQ(tick, 2 + 8) << "the clock went on while the button showed pressed";
    EXPECT_EQ(closes, 1);
    EXPECT_NE(closedWith, nullptr);
    EXPECT_EQ(f.display.elapsedMs(), 250 + 750);
}

TEST(Dialog, InputThatComesWhileAPressPlaysIsHandledAfterIt) {
    Fixture f;
    Sizes sizes(f.screen);
    sizes.dialog.show();
    sizes.dialog.handle(keys::ENTER);
    EXPECT_FALSE(sizes.dialog.finished()) << "nothing waits inside the event";
    EXPECT_EQ(sizes.dialog.nextDeadline(), f.screen.now() + 500ms);
    // True although nothing has happened yet: the Esc is taken and kept until the press is over.
    // By then the dialog has ended with OK, so it cannot turn the result into a cancel.
    EXPECT_TRUE(sizes.dialog.handle(keys::ESC));
    EXPECT_FALSE(sizes.dialog.finished());
    playOut(sizes.dialog);
    EXPECT_EQ(sizes.dialog.result(), &sizes.ok) << "OK came first; the Esc found it ended";
    EXPECT_FALSE(sizes.dialog.shown());
}

TEST(Dialog, AProgramRedrawsItsBaseUnderAnOpenDialogAndClosingShowsItAsItIsNow) {
    Fixture f;
    Sizes sizes(f.screen);
    sizes.dialog.show();
    // Fills the base below the open dialog. The dialog is a layer of its own and not a saved copy
    // of what it covers, so hiding it uncovers the stars and not the old pattern.
    f.screen.base().fill(f.screen.bounds(), screen::Cell("*", 1, {}));
    EXPECT_EQ(f.rowText(0, 0, 2), "***");
    EXPECT_EQ(f.rowText(7, 21, 25), " Rows");
    sizes.dialog.hide();
    EXPECT_EQ(f.rowText(7, 21, 25), "*****");
}

TEST(Dialog, WidgetsComeAndGoWhileShown) {
    Fixture f;
    Dialog dialog(f.screen, {});
    Label& first = dialog.add(Label({.text = "first"}), {.row = 0, .column = 0});
    Button& ok = dialog.add(Button({.label = "OK"}), {.row = 1, .column = 0});
    dialog.show();
    const Rect before = dialog.rect();
    TextField& added =
        dialog.add(TextField({.label = "New", .width = 30}), {.row = 4, .column = 0});
    dialog.redraw();
    // The label "New", a space and 30 cells make 34, then the margin and the frame. The new size
    // is checked after redraw(), which follows the add().
    EXPECT_EQ(dialog.rect().width, 34 + 1 + 2) << "laid out again";
    EXPECT_GT(dialog.rect().height, before.height);
    EXPECT_EQ(f.rowText(dialog.rect().row + 5, dialog.rect().column + 1, dialog.rect().column + 3),
              "New");
    dialog.focus(added);
    dialog.remove(added);
    EXPECT_EQ(dialog.focusedWidget(), &ok) << "the focus moved on";
    dialog.remove(first);
    dialog.redraw();
    // With the field and the label gone, the button's 6 columns decide the width.
    EXPECT_EQ(dialog.rect().width, 6 + 1 + 2);
    // The widget has already left the dialog, so a second removal is an error and not a silent
    // no-op.
    EXPECT_THROW(dialog.remove(first), std::invalid_argument);
}

TEST(Dialog, ACommandMayRemoveItsOwnButtonOrCloseItsDialog) {
    Fixture f;
    Dialog dialog(f.screen, {});
    // Declared apart from its assignment so that the command can capture it by reference. It is
    // set before the command can run, because add() only returns the button and the press comes
    // later.
    Button* self = nullptr;
    self = &dialog.add(
        Button(
            {.label = "Go", .role = ButtonRole::Command, .command = [&] { dialog.remove(*self); }}),
        {.row = 0, .column = 0});
    Button& closer = dialog.add(
        Button({.label = "Close", .role = ButtonRole::Command, .command = [&] { dialog.close(); }}),
        {.row = 0, .column = 8});
    dialog.show();
    dialog.handle(keys::ENTER);
    playOut(dialog);
    // The press ended by removing the very button it belonged to. Code that runs after a command
    // must therefore not rely on the button still being there.
    EXPECT_EQ(dialog.focusedWidget(), &closer);
    EXPECT_TRUE(dialog.shown());
    dialog.handle(keys::ENTER);
    playOut(dialog);
    EXPECT_TRUE(dialog.finished());
    EXPECT_FALSE(dialog.shown());
    EXPECT_EQ(dialog.result(), nullptr);
}

TEST(Dialog, ACommandMayDestroyItsOwnDialog) {
    Fixture f;
    auto dialog = std::make_unique<Dialog>(f.screen, DialogOptions{});
    int after = 0;
    dialog->add(Button({.label = "Destroy",
                        .role = ButtonRole::Accept,
                        .command =
                            [&] {
                                // Destroys the dialog, its button and the place its command was
                                // stored in while that command is still running. The next line
                                // uses a capture, so the callable itself has to outlive the
                                // button.
                                dialog.reset();
                                ++after;
                            }}),
                {.row = 0, .column = 0});
    dialog->show();
    dialog->handle(keys::ENTER);
    // A plain reference, because the command empties the pointer in the middle of the call. One
    // tick of 750 ms plays both stages of the press, and nothing in the dialog may be touched once
    // the command returns.
    Dialog& kept = *dialog;
    kept.tick(f.screen.now() + 750ms);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(f.screen.layers().count(), 0u) << "its layer went with it";
}

TEST(Dialog, AWidgetsCallbackMayCloseTheDialogWhoseOnCloseDestroysIt) {
    Fixture f;
    auto dialog = std::make_unique<Dialog>(f.screen, DialogOptions{});
    std::vector<std::size_t> activated;
    dialog->add(ListBox({.entries = {"a", "b"},
                         .onActivate =
                             [&](std::size_t entry) {
                                 activated.push_back(entry);
                                 // Three calls are nested here: handle() runs this callback,
                                 // close() runs onClose, and onClose destroys the dialog. Each of
                                 // them has to return without reading a member of the dead object.
                                 dialog->close();
                             }}),
                {.row = 0, .column = 0});
    bool closed = false;
    dialog->onClose([&](const Button*) {
        closed = true;
        dialog.reset();
    });
    dialog->show();
    Dialog& kept = *dialog;
    kept.handle(keys::DOWN);
    // Down moved the selection from entry 0 to entry 1, so Enter activates 1.
    kept.handle(keys::ENTER);
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(activated, (std::vector<std::size_t>{1}));
    EXPECT_EQ(f.screen.layers().count(), 0u);
}

TEST(Dialog, ACommandMayAssignANewDialogOverTheRunningOne) {
    Fixture f;
    f.display.pressKeys("Enter");
    Dialog dialog(f.screen, {.title = "Old"});
    dialog.add(Button({.label = "Replace",
                       .command = [&] { dialog = Dialog(f.screen, {.title = "New"}); }}),
               {.row = 0, .column = 0});
    EXPECT_EQ(dialog.run(), nullptr) << "the run ends with the dialog it ran";
    EXPECT_FALSE(dialog.shown());
    EXPECT_EQ(f.screen.layers().count(), 0u);
    dialog.add(Button({.label = "OK"}), {.row = 0, .column = 0});
    f.display.pressKeys("Enter");
    EXPECT_NE(dialog.run(), nullptr) << "the new one runs";
}

TEST(Dialog, ACommandOrAcceptCheckThatThrowsLeavesNothingShown) {
    // The command runs before the accept check. In the first round it throws and the check is not
    // reached; in the second it returns and the check throws.
    for (const bool inCheck : {false, true}) {
        Fixture f;
        const screen::Surface before = f.shown();
        f.display.pressKeys("Enter");
        Dialog dialog(f.screen, {});
        dialog.add(Button({.label = "OK",
                           .command =
                               [&] {
                                   if (!inCheck) throw std::runtime_error("command");
                               }}),
                   {.row = 0, .column = 0});
        // The return type is written out because a lambda without a return statement would be
        // deduced to return void.
        dialog.onAccept([]() -> bool { throw std::runtime_error("check"); });
        EXPECT_THROW(dialog.run(), std::runtime_error);
        EXPECT_FALSE(dialog.shown());
        EXPECT_EQ(f.shown(), before);
    }
}

TEST(Dialog, AMovedFromDialogIsEmptyAndSafe) {
    Fixture f;
    Sizes sizes(f.screen);
    sizes.dialog.show();
    Dialog moved = std::move(sizes.dialog);
    EXPECT_TRUE(moved.shown());
    // Widgets keep their addresses when their dialog is moved, so the references in Sizes now name
    // widgets of the new dialog.
    EXPECT_EQ(moved.focusedWidget(), &sizes.rows);
    EXPECT_FALSE(sizes.dialog.shown());
    EXPECT_EQ(sizes.dialog.focusedWidget(), nullptr);
    EXPECT_FALSE(sizes.dialog.handle(keys::TAB));
    // Neither call may act on the layer the other dialog took over, which the count of one
    // confirms.
    sizes.dialog.hide();
    sizes.dialog.redraw();
    EXPECT_EQ(f.screen.layers().count(), 1u);
    // A moved-from dialog can be filled and shown again. It then gets a layer of its own beside
    // the moved one.
    Label& reused = sizes.dialog.add(Label({.text = "again"}), {.row = 0, .column = 0});
    sizes.dialog.show();
    EXPECT_EQ(f.screen.layers().count(), 2u);
    EXPECT_EQ(reused.text(), "again");
    moved.handle(keys::TAB);
    EXPECT_EQ(moved.focusedWidget(), &sizes.wide);
    // Goes from two layers to one: the target's own layer is removed before it takes over the
    // other dialog's.
    moved = std::move(sizes.dialog);
    EXPECT_EQ(f.screen.layers().count(), 1u) << "the dialog assigned over is hidden";
}

TEST(Dialog, RunPutsTheHardwareCursorBackWhereItWas) {
    Fixture f;
    f.screen.setBaseCursor(Point{3, 4});
    f.display.pressKeys("Esc");
    Sizes sizes(f.screen);
    std::optional<Point> during;
    f.display.onRead([&](std::size_t) { during = f.display.cursor(); });
    sizes.dialog.run();
    // While the dialog runs, the cursor of its focused field takes precedence over the one set for
    // the base.
    EXPECT_EQ(during, (Point{29, 7}));
    EXPECT_EQ(f.display.cursor(), (Point{3, 4}));
}

TEST(Dialog, ADialogNeverShownTakesNoInputAndChangesNoCell) {
    Fixture f;
    const screen::Surface before = f.shown();
    Sizes sizes(f.screen);
    EXPECT_FALSE(sizes.dialog.handle(keys::ENTER));
    EXPECT_FALSE(sizes.dialog.handle(MouseEvent{MouseEvent::Kind::LeftClick, 23, 11}));
    // A second is longer than a full press, so a press wrongly started by the Enter above would
    // have run to its end here.
    sizes.dialog.tick(f.screen.now() + 1s);
    sizes.dialog.redraw();
    EXPECT_EQ(sizes.dialog.nextDeadline(), std::nullopt);
    EXPECT_FALSE(sizes.dialog.finished());
    EXPECT_EQ(f.shown(), before);
}

TEST(Dialog, FocusRefusesALabelAndAnotherDialogsWidget) {
    Fixture f;
    Sizes sizes(f.screen);
    // The same layout on the same screen but different widgets, so focus() has to go by the
    // widget's identity and not by its label or position.
    Sizes other(f.screen);
    EXPECT_THROW(sizes.dialog.focus(sizes.note), std::invalid_argument);
    EXPECT_THROW(sizes.dialog.focus(other.ok), std::invalid_argument);
    EXPECT_EQ(sizes.dialog.focusedWidget(), &sizes.rows);
}

TEST(Dialog, ItsModalRunKeepsTheScreensBackgroundWorkGoing) {
    Fixture f;
    f.display.pause(2500);
    f.display.pressKeys("Esc");
    int seconds = 0;
    Screen::TimePoint next = f.screen.now() + 1s;
    f.screen.setBackground([&](Screen::TimePoint now) {
        // A loop and not a single test, so that a late call catches up on the seconds it missed.
        // The returned time tells the screen when to call again.
        while (now >= next) {
            ++seconds;
            next += 1s;
        }
        return next;
    });
    Sizes sizes(f.screen);
    sizes.dialog.run();
    // The work is due at 1000 and 2000 ms and Esc comes at 2500. Esc ends this dialog without
    // playing a press, whose 750 ms would have reached the third second.
    EXPECT_EQ(seconds, 2);
}

// --- Message box -----------------------------------------------------------------

TEST(MessageBox, IsCentredInTheClassicLookAndPutsTheScreenBack) {
    Fixture f;
    const screen::Surface before = f.shown();
    const std::string message = "Rows must be 2 to 20";
    MessageBox box(f.screen, {.message = message});
    EXPECT_EQ(box.rect(), (Rect{23, 9, 34, 7}));
    std::vector<std::string> shown;
    f.display.onRead([&](std::size_t) {
        shown = {f.display.rowText(11, 24, 55), f.display.rowText(13, 24, 55)};
    });
    // An arbitrary key closes a message box, and it does so by pressing its button, as the two
    // waits show.
    f.display.pressKeys("x");
    box.run();
    // The interior is 32 columns wide. The 20 of the message leave 6 on either side, and the 6 of
    // the button leave 13.
    EXPECT_EQ(shown[0], "      Rows must be 2 to 20      ");
    EXPECT_EQ(shown[1], "             \u2502 OK \u2502             ");
    EXPECT_EQ(f.display.timeouts(), (std::vector<std::int64_t>{500, 250}));
    EXPECT_EQ(f.display.shown(), before);
}

TEST(MessageBox, GoesWhereItIsPutAndRefusesAPlaceOnNoScreen) {
    Fixture f;
    // The click lies outside the box, which covers columns 2 to 35 and rows 1 to 7. It closes the
    // box all the same, unlike a click outside a plain dialog.
    f.display.click(40, 20);
    MessageBox box(f.screen, {.message = "Saved.", .button = "Fine", .at = Point{2, 1}});
    EXPECT_EQ(box.rect(), (Rect{2, 1, 34, 7}));
    std::string corner;
    f.display.onRead([&](std::size_t) { corner = f.display.rowText(1, 2, 2); });
    box.run();
    EXPECT_EQ(corner, "\u2554");
    EXPECT_THROW(MessageBox(f.screen, {.message = "x", .at = Point{INT_MAX - 5, 0}}), RectError);
    EXPECT_THROW(MessageBox(f.screen, {.message = "x", .at = Point{0, INT_MAX}}), RectError);
}

TEST(MessageBox, WrapsALongMessageAndShowsAnyText) {
    Fixture f;
    const std::string word = "S\xc3\xb8ren ";
    std::string message;
    for (int i = 0; i < 30; ++i)
        message += word;
    MessageBox box(f.screen, {.message = message});
    EXPECT_LE(box.rect().width, 80);
    // A word takes 6 columns with its space although it has 7 bytes. Twelve words fit in 76
    // columns and thirteen would need 77, so the thirty break into 12, 12 and 6. The other 6 rows
    // are the fixed part, as in the one-line box of height 7.
    EXPECT_EQ(box.rect().height, 6 + 3) << "three lines of 76 columns at most";
    box.show();
    EXPECT_EQ(f.rowText(box.rect().row + 2, box.rect().column + 2, box.rect().column + 7),
              "S\xc3\xb8ren ");
    // The byte 0xFF cannot occur in valid UTF-8. A message with such a byte must still give a box
    // and not an exception.
    EXPECT_NO_THROW(MessageBox(f.screen, {.message = "5 \xe2\x82\xac \xff"}));
}

TEST(MessageBox, DeliversItsCloseToACallbackWhileTheProgramLoops) {
    Fixture f;
    MessageBox box(f.screen, {.message = "Done"});
    int closed = 0;
    box.onClose([&] { ++closed; });
    box.show();
    EXPECT_TRUE(box.handle(keys::ESC));
    EXPECT_TRUE(box.shown()) << "the button plays its pressed look first";
    // One tick past both stages of the press closes the box and delivers the callback once.
    box.tick(f.screen.now() + 750ms);
    EXPECT_FALSE(box.shown());
    EXPECT_EQ(closed, 1);
}

// --- Confirmation and prompt -----------------------------------------------------------

struct AnswerCase {
    const char* name;
    const char* keys;
    // Decides whether there is a third button and also what Esc means: Cancel when there is one,
    // otherwise No.
    bool withCancel;
    Answer answer;
};

class ConfirmationAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConfirmationAnswers, AnswerByTheButtonsOrEsc) {
    Fixture f;
    f.display.pressKeys(GetParam().keys);
    Confirmation ask(f.screen,
                     {.message = "Delete S\xc3\xb8ren?", .withCancel = GetParam().withCancel});
    std::optional<Answer> delivered;
    ask.onAnswer([&](Answer answer) { delivered = answer; });
    EXPECT_EQ(ask.run(), GetParam().answer);
    EXPECT_EQ(delivered, GetParam().answer);
}

// The focus starts on No, so a hasty Enter declines. From there Shift+Tab goes back to Yes; Tab
// wraps round to Yes with two buttons but reaches Cancel with three.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConfirmationAnswers,
    ::testing::Values(AnswerCase{"EnterIsNo", "Enter", false, Answer::No},
                      AnswerCase{"ShiftTabEnterIsYes", "Shift+Tab Enter", false, Answer::Yes},
                      AnswerCase{"TabWraps", "Tab Enter", false, Answer::Yes},
                      AnswerCase{"EscIsNo", "Esc", false, Answer::No},
                      AnswerCase{"EscIsCancel", "Esc", true, Answer::Cancel},
                      AnswerCase{"TabToCancel", "Tab Space", true, Answer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Confirmation, ShowsTheQuestionOverItsButtonsInOrder) {
    Fixture f;
    Confirmation ask(f.screen, {.message = "Delete Bo?"});
    ask.show();
    const Rect& rect = ask.dialog().rect();
    const std::string buttons = f.rowText(rect.row + 5, rect.column, rect.right());
    EXPECT_LT(buttons.find(" Yes "), buttons.find(" No "));
    EXPECT_NE(f.rowText(rect.row + 2, rect.column, rect.right()).find("Delete Bo?"),
              std::string::npos);
}

TEST(Prompt, GivesTheTextOnOkAndNoneOnCancel) {
    Fixture f;
    f.display.typeText("ab");
    f.display.pressKeys("Enter");
    Prompt prompt(f.screen, {.message = "Your name", .label = "Name", .text = "Bo "});
    // The typed text goes after the initial "Bo ", and the space at its end is kept.
    EXPECT_EQ(prompt.run(), "Bo ab");
    f.display.pressKeys("x Esc");
    Prompt cancelled(f.screen, {.label = "Name"});
    // The outer optional tells whether the callback ran, the inner one whether there was a text. A
    // single optional could not tell a cancelled prompt from a callback that was not called.
    std::optional<std::optional<std::string>> delivered;
    cancelled.onClose([&](std::optional<std::string> text) { delivered = text; });
    EXPECT_EQ(cancelled.run(), std::nullopt);
    ASSERT_TRUE(delivered.has_value());
    EXPECT_EQ(*delivered, std::nullopt);
}

TEST(WrapText, BreaksAtSpacesElseBetweenCharacters) {
    // "one two" is just 7 columns and fits. The space at the break belongs to neither line.
    EXPECT_EQ(wrapText("one two three", 7), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(wrapText("abcdefgh", 3), (std::vector<std::string>{"abc", "def", "gh"}));
    // Three characters of 3 bytes and 2 columns each. Two take 4 of the 5 columns and a third
    // would need 6, so the width is counted in columns and a wide character is not split.
    EXPECT_EQ(wrapText("\xe6\x9d\x8e\xe9\x9b\xb7\xe9\x9f\xa9", 5),
              (std::vector<std::string>{"\xe6\x9d\x8e\xe9\x9b\xb7", "\xe9\x9f\xa9"}));
    // Empty text gives one empty line and not an empty list.
    EXPECT_EQ(wrapText("", 5), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace tui::ui
