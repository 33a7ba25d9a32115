/*
 * Drives the widgets directly, with no dialog around them: a test builds a widget, hands it keys,
 * clicks or text through handle, and checks its state, its return value or the cells it draws on
 * an in-memory surface. The surface holds what was last drawn, so a change shows up there after
 * another draw, which the helpers press and type do once at their end. Positions in clicks,
 * cursors and cell checks are those of the surface, so they depend on where the widget was moved
 * to. Time too comes from the test, handed in through tick, so that nothing waits on a real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/keys.h>
#include <tui/screen/surface.h>
#include <tui/ui/button.h>
#include <tui/ui/check_box.h>
#include <tui/ui/label.h>
#include <tui/ui/layout.h>
#include <tui/ui/list_box.h>
#include <tui/ui/radio_group.h>
#include <tui/ui/text_field.h>

namespace tui::ui {
namespace {

// Expected styles are taken from this same theme, so the tests check which role a cell is drawn in
// and not the colours that role happens to have.
const Theme THEME{};

// The result of the lookup is dereferenced without a check, so the name must be one that
// keyFromName knows.
InputEvent key(const char* name) {
    return *keyFromName(name);
}

InputEvent leftClick(int column, int row) {
    return MouseEvent{MouseEvent::Kind::LeftClick, column, row};
}

// A surface that widgets draw on as their dialog has them draw: through a
// canvas of their rectangle.
struct Drawn {
    // Eighty columns by 25 rows: a widget under test has to lie within columns 0 to 79 and rows 0
    // to 24. The surface is not cleared between draws, so cells outside the widget's rectangle
    // keep what they held.
    screen::Surface surface{{80, 25}};

    // The canvas covers the widget's current bounds, so a test that cares about positions calls
    // moveTo or place before it draws.
    void draw(const Widget& widget) {
        Canvas canvas(surface, widget.bounds());
        widget.draw(canvas, THEME);
    }
    // Both ends are included: columns 15 to 20 are six cells. A wide character fills two cells but
    // is expected once in the text, so five columns holding two CJK letters and a shade read back
    // as three characters.
    std::string rowText(int row, int first, int last) const {
        std::string text;
        for (int column = first; column <= last; ++column)
            text += surface.at({column, row}).text();
        return text;
    }
    Style style(int column, int row) const { return surface.at({column, row}).style(); }
};

// Hands the widget each key by name, in order, and draws it again.
void press(Drawn& screen, Widget& widget, std::string_view names) {
    // Both min calls guard the last name, which has no space after it. For "Home Del", end is 4
    // and five characters go, leaving "Del"; then find gives npos, end becomes 3, and min(4, 3)
    // removes just those three. An empty string presses nothing and still draws. Names are parted
    // by single spaces, since a doubled one would yield an empty name.
    while (!names.empty()) {
        const std::size_t end = std::min(names.find(' '), names.size());
        // The copy into a std::string gives the name its terminating null, which a piece of a
        // string_view lacks. What handle returns is dropped here, so tests of whether a key is
        // taken call handle themselves.
        widget.handle(key(std::string(names.substr(0, end)).c_str()));
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    screen.draw(widget);
}

// Makes one key of each byte, so the text is not read as UTF-8: a letter of two bytes would arrive
// as two keys. Tests use setText, insertText or TextInput for such text. The cast keeps bytes
// above 0x7F from turning negative where char is signed.
void type(Drawn& screen, Widget& widget, std::string_view text) {
    for (const char c : text)
        widget.handle(keyForCharacter(static_cast<std::uint8_t>(c)));
    screen.draw(widget);
}

// --- Text field ---------------------------------------------------------------

TextField nameField(int width = 6, int maxLength = 10) {
    // With the label "Name" and a gap of one column, the editable cells begin at column 15 once
    // the field is moved to column 10. The tests that use this helper count on that.
    TextField field({.label = "Name", .width = width, .maxLength = maxLength});
    field.moveTo({10, 3});
    return field;
}

TEST(TextField, DrawsItsLabelThenItsFieldWithEmptyCellsShaded) {
    Drawn screen;
    TextField field = nameField();
    type(screen, field, "ab");
    // The width is the label's 4 columns, a gap of 1 and the field's 6, which makes 11. The cursor
    // stands after the two typed letters, at 15 + 2 = 17.
    EXPECT_EQ(field.bounds(), (Rect{10, 3, 11, 1}));
    EXPECT_EQ(screen.rowText(3, 10, 20), "Name ab\u2591\u2591\u2591\u2591");
    EXPECT_EQ(screen.style(10, 3), THEME.dialog.style());
    EXPECT_EQ(screen.style(15, 3), THEME.field.style());
    EXPECT_EQ(field.cursor(), (Point{17, 3}));
    // Typing above worked without the focus: handle does not ask for it, and the focus shows here
    // in the label's style.
    field.setFocused(true);
    screen.draw(field);
    EXPECT_EQ(screen.style(10, 3), THEME.focused.style());
}

// One row of the editing table: typed goes in character by character, keys are then pressed by
// name, and text and cursor are what must result.
struct EditCase {
    const char* name;
    const char* typed;
    const char* keys;
    const char* text;
    int cursor;
};

class TextFieldEditing : public ::testing::TestWithParam<EditCase> {};

// Editing starts with the cursor at the end of the typed text, so a case with no Home or Left in
// its keys acts at the end.
TEST_P(TextFieldEditing, InsertsAtTheCursorAndMovesAndDeletes) {
    Drawn screen;
    TextField field = nameField();
    type(screen, field, GetParam().typed);
    press(screen, field, GetParam().keys);
    EXPECT_EQ(field.text(), GetParam().text);
    EXPECT_EQ(field.cursorIndex(), GetParam().cursor);
}

// In LeftThenInsert "mze" leaves the cursor at 3, two Lefts bring it to 1, and the "a" goes in
// there, giving "maze" with the cursor at 2. FullFieldRefusesMore relies on the helper's maximum
// of 10. The first member becomes part of the test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextFieldEditing,
    ::testing::Values(EditCase{"Typing", "maze", "", "maze", 4},
                      EditCase{"Backspace", "maze", "Backspace", "maz", 3},
                      EditCase{"BackspaceAtTheStart", "maze", "Home Backspace", "maze", 0},
                      EditCase{"DeleteUnderTheCursor", "maze", "Home Right Del", "mze", 1},
                      EditCase{"DeleteAtTheEnd", "maze", "Del", "maze", 4},
                      EditCase{"LeftThenInsert", "mze", "Left Left a", "maze", 2},
                      EditCase{"HomeThenInsert", "aze", "Home m", "maze", 1},
                      EditCase{"EndAfterHome", "maze", "Home End", "maze", 4},
                      EditCase{"LeftStopsAtTheStart", "ab", "Left Left Left", "ab", 0},
                      EditCase{"RightStopsAtTheEnd", "ab", "Right Right", "ab", 2},
                      EditCase{"SpaceIsACharacter", "a", "Space b", "a b", 3},
                      EditCase{"FullFieldRefusesMore", "0123456789", "x", "0123456789", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextField, ScrollsSidewaysToKeepTheCursorInView) {
    Drawn screen;
    // Ten letters in six cells: the cursor after the text needs a cell too, so the view starts at
    // index 5 and shows "fghij" and one shaded cell. The cursor is then at 15 + 5 = 20.
    TextField field = nameField(6, 20);
    type(screen, field, "abcdefghij");
    EXPECT_EQ(screen.rowText(3, 15, 20), "fghij\u2591");
    EXPECT_EQ(field.cursor(), (Point{20, 3}));
    press(screen, field, "Home");
    EXPECT_EQ(screen.rowText(3, 15, 20), "abcdef");
    EXPECT_EQ(field.cursor(), (Point{15, 3}));
    // End puts the view back at index 5, and six Lefts take the cursor from 10 to 4. That is one
    // place left of the view, so it moves by one and starts at "e".
    press(screen, field, "End Left Left Left Left Left Left");
    EXPECT_EQ(field.cursorIndex(), 4);
    EXPECT_EQ(screen.rowText(3, 15, 20), "efghij") << "scrolled back by as little as needed";
}

TEST(TextField, AFullFieldAsWideAsItsMaximumShowsItAllWithTheCursorOnTheLastCell) {
    Drawn screen;
    // Here the text fills the field and can grow no further, so the view does not scroll to make
    // room for a cursor after it. The cursor is held on the last cell, 5 + 1 = 6. After Backspace
    // it is at column 6 again, this time because that is the place after "1".
    TextField field({.label = "Rows", .width = 2, .maxLength = 2, .text = "10"});
    field.moveTo({0, 0});
    screen.draw(field);
    EXPECT_EQ(screen.rowText(0, 0, 6), "Rows 10");
    EXPECT_EQ(field.cursor(), (Point{6, 0}));
    press(screen, field, "Backspace");
    EXPECT_EQ(field.text(), "1");
    EXPECT_EQ(screen.rowText(0, 5, 6), "1\u2591");
    EXPECT_EQ(field.cursor(), (Point{6, 0}));
}

TEST(TextField, TheValidatorRefusesEveryEditThatWouldMakeAnUnacceptableText) {
    Drawn screen;
    TextField field({.width = 4, .maxLength = 4, .text = "12", .accepts = digitsOnly});
    // Each key is judged by itself: "a" and "-" are refused while "3" between them goes in.
    type(screen, field, "a3-");
    EXPECT_EQ(field.text(), "123");
    // A refused setText leaves the old text whole; the acceptable "12" at the front is not taken
    // over. The constructor has no result to return, so it throws for the same kind of text.
    EXPECT_FALSE(field.setText("12a"));
    EXPECT_EQ(field.text(), "123");
    EXPECT_TRUE(field.setText("7"));
    EXPECT_EQ(field.text(), "7");
    EXPECT_THROW(TextField({.text = "x1", .accepts = digitsOnly}), std::invalid_argument);
}

TEST(TextField, TakesAnyUtf8AndCleansWhatCannotBeShown) {
    Drawn screen;
    TextField field = nameField();
    // The maximum of 10 counts characters as a reader sees them, not bytes.
    EXPECT_TRUE(field.setText("caf\xc3\xa9"));
    screen.draw(field);
    EXPECT_EQ(screen.rowText(3, 15, 18), "caf\xc3\xa9");
    type(screen, field, "\x9c");  // the pound sign of code page 437, as a key
    EXPECT_EQ(field.text(), "caf\xc3\xa9\xc2\xa3");
    EXPECT_TRUE(field.setText("5 \xe2\x82\xac"));
    EXPECT_TRUE(field.setText("\xe6\x9d\x8e\xe9\x9b\xb7"));  // 李雷
    EXPECT_EQ(field.text(), "\xe6\x9d\x8e\xe9\x9b\xb7");
    EXPECT_EQ(field.length(), 2);
    // The escape character alone is replaced, so the rest of the sequence, "[2J", stays as plain
    // text. The stray byte 0xFF becomes a replacement character of its own.
    EXPECT_TRUE(field.setText("a\x1b[2Jb\xff"));
    EXPECT_EQ(field.text(), "a\xef\xbf\xbd[2Jb\xef\xbf\xbd")
        << "controls and bad bytes shown as U+FFFD";
    // Text beyond the maximum is refused as a whole and not cut to fit.
    EXPECT_FALSE(field.setText("far too long for it"));
    EXPECT_THROW(TextField({.width = 0}), std::invalid_argument);
    EXPECT_NO_THROW(TextField({.label = "\xff\xfe", .text = "\xc3"}));
}

// In this table left is the text that must remain after the keys, not the Left key, and cursor
// counts whole clusters, not bytes or code points.
struct ClusterCase {
    const char* name;
    const char* text;
    const char* keys;
    const char* left;
    int cursor;
};

class TextFieldClusters : public ::testing::TestWithParam<ClusterCase> {};

// What a person sees as one character goes whole: a letter with a combining
// accent, an emoji with its skin tone, a family joined by ZWJs, a CJK letter.
TEST_P(TextFieldClusters, MovesAndDeletesByGraphemeCluster) {
    TextField field({.width = 10, .maxLength = 10});
    // setText leaves the cursor after the text, which is where the keys of each case start from.
    ASSERT_TRUE(field.setText(GetParam().text));
    Drawn screen;
    press(screen, field, GetParam().keys);
    EXPECT_EQ(field.text(), GetParam().left);
    EXPECT_EQ(field.cursorIndex(), GetParam().cursor);
}

// The family is five code points in 18 bytes, yet a single Del removes it and leaves "y". In
// LeftOverAnAccent two Lefts get from the end to index 0, since the letter and its accent are one
// step, and Del then takes both.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextFieldClusters,
    ::testing::Values(
        ClusterCase{"CombiningAccent", "ae\xcc\x81", "Backspace", "a", 1},
        ClusterCase{"SkinTone", "x\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd", "Backspace", "x", 1},
        ClusterCase{"ZwjFamily",
                    "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7y",
                    "Home Del", "y", 0},
        ClusterCase{"LeftOverAnAccent", "e\xcc\x81z", "Left Left Del", "z", 0},
        ClusterCase{"Cjk", "\xe6\x9d\x8e\xe9\x9b\xb7", "Left Backspace", "\xe9\x9b\xb7", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextField, ScrollsByColumnsAndKeepsWideCharactersWholeAtItsEdges) {
    Drawn screen;
    TextField field({.width = 5, .maxLength = 20});
    field.moveTo({0, 0});
    // Three CJK letters are six columns: the field of five shows two whole.
    ASSERT_TRUE(field.setText("\xe6\x9d\x8e\xe9\x9b\xb7\xe9\x9f\xa9"));
    screen.draw(field);
    EXPECT_EQ(screen.rowText(0, 0, 4), "\xe9\x9b\xb7\xe9\x9f\xa9\xe2\x96\x91")
        << "scrolled two columns, the cursor after the text";
    EXPECT_EQ(field.cursor(), (Point{4, 0}));
    // Back at the start, the third letter would need columns 4 and 5, but the field ends at 4, so
    // that cell is shaded.
    press(screen, field, "Home");
    EXPECT_EQ(screen.rowText(0, 0, 4), "\xe6\x9d\x8e\xe9\x9b\xb7\xe2\x96\x91")
        << "the third letter does not fit whole and is not shown by halves";
    EXPECT_EQ(field.cursor(), (Point{0, 0}));
    // The third letter spans text columns 4 and 5. Scrolling by one column would bring it in but
    // cut the first letter in two, so the view moves by two and the cursor shows at 4 - 2 = 2.
    press(screen, field, "Right Right");
    EXPECT_EQ(field.cursor(), (Point{2, 0})) << "the third letter, scrolled into view";
    EXPECT_EQ(screen.rowText(0, 0, 4), "\xe9\x9b\xb7\xe9\x9f\xa9\xe2\x96\x91");
}

TEST(TextField, PastedTextGoesInAtTheCursorCleanedAndWithinTheMaximum) {
    TextField field({.width = 10, .maxLength = 5, .text = "ab"});
    field.handle(key("Left"));
    // The newline counts as a character once it is replaced by U+FFFD, so the cursor moves from 1
    // to 3.
    EXPECT_TRUE(field.insertText("\xc3\xb8\n"));
    EXPECT_EQ(field.text(),
              "a\xc3\xb8\xef\xbf\xbd"
              "b");
    EXPECT_EQ(field.cursorIndex(), 3);
    // An insert goes in whole or not at all: there is still room for one character, yet not even
    // the "x" is taken. Typed text, in the next test, behaves differently.
    EXPECT_FALSE(field.insertText("xyz")) << "six characters would be one too many";
    EXPECT_EQ(field.length(), 4);
}

// Text typed beyond code page 437 goes in cluster by cluster, as if each
// were typed alone: what the maximum or the validator refuses is left out,
// the rest goes in at the cursor.
TEST(TextField, TypedTextGoesInByClusterWithinTheMaximumAndTheValidator) {
    TextField field({.width = 10, .maxLength = 5, .text = "ab"});
    field.handle(key("Left"));
    // Three of the five places are free, and the thumb with its skin tone uses one of them. The
    // input counts as taken although its last letter is dropped.
    EXPECT_TRUE(field.handle(TextInput{"李👍🏽雷王"}));
    EXPECT_EQ(field.text(), "a李👍🏽雷b") << "王 would be a sixth";
    EXPECT_EQ(field.cursorIndex(), 4);

    // The refused letter stands in the middle, which shows that a refusal does not end the input:
    // the letter after it is still tried.
    TextField noThunder({.width = 10, .maxLength = 9, .accepts = [](const std::string& utf8) {
                             return utf8.find("雷") == std::string::npos;
                         }});
    noThunder.handle(TextInput{"李雷王"});
    EXPECT_EQ(noThunder.text(), "李王");
}

TEST(TextField, AMarkTypedAfterItsBaseJoinsItsCluster) {
    TextField field({.width = 10, .maxLength = 1});
    field.handle(keyForCharacter('e'));
    // The field is already full at one cluster. The mark is accepted because the limit applies to
    // the resulting text, which is still one cluster long, and not to the number of pieces typed.
    field.handle(TextInput{"\xcc\x81"});  // a combining acute accent
    EXPECT_EQ(field.text(), "e\xcc\x81");
    EXPECT_EQ(field.length(), 1);
    field.handle(key("Backspace"));
    EXPECT_EQ(field.text(), "");
}

TEST(TextField, AClickPutsTheCursorOnTheCellOrAfterTheText) {
    Drawn screen;
    TextField field = nameField();
    type(screen, field, "maze");
    // The text lies in columns 15 to 18. Column 16 is index 1, while column 20 is beyond the text
    // and gives the end, index 4.
    EXPECT_TRUE(field.handle(leftClick(16, 3)));
    EXPECT_EQ(field.cursorIndex(), 1);
    EXPECT_TRUE(field.handle(leftClick(20, 3)));
    EXPECT_EQ(field.cursorIndex(), 4);
    EXPECT_TRUE(field.handle(leftClick(11, 3))) << "on the label: taken, for the focus";
    EXPECT_EQ(field.cursorIndex(), 4);
}

TEST(TextField, LeavesEnterEscAndTabToItsDialog) {
    Drawn screen;
    TextField field = nameField();
    // Returning false is how a widget passes a key on. Up is among them because a field of one
    // line has no use for it.
    for (const char* name : {"Enter", "Esc", "Tab", "Shift+Tab", "F1", "Up"})
        EXPECT_FALSE(field.handle(key(name))) << name;
}

// --- Check box ------------------------------------------------------------------

TEST(CheckBox, SpaceOrAClickOnTheBoxOrItsLabelToggles) {
    Drawn screen;
    std::vector<bool> toggles;
    // The callback gets the state after the change, so a box that starts checked reports false
    // first. It holds a reference to toggles, which must therefore outlive the box.
    CheckBox box({.label = "Show the walk", .checked = true, .onToggle = [&](bool checked) {
                      toggles.push_back(checked);
                  }});
    box.moveTo({4, 2});
    screen.draw(box);
    EXPECT_EQ(screen.rowText(2, 4, 20), "[X] Show the walk");
    EXPECT_TRUE(box.handle(key("Space")));
    screen.draw(box);
    EXPECT_EQ(screen.rowText(2, 4, 6), "[ ]");
    EXPECT_TRUE(box.handle(leftClick(15, 2)));
    EXPECT_TRUE(box.checked());
    EXPECT_TRUE(box.handle(leftClick(4, 2)));
    EXPECT_FALSE(box.checked());
    // Space is the key that toggles; Enter is left for the dialog, and an ordinary letter does
    // nothing.
    EXPECT_FALSE(box.handle(key("Enter")));
    EXPECT_FALSE(box.handle(key("x")));
    EXPECT_EQ(toggles, (std::vector<bool>{false, true, false}));
}

// --- Radio group ------------------------------------------------------------------

RadioGroup speedGroup() {
    RadioGroup group({.title = "Speed", .choices = {"Slow", "Normal", "Fast"}, .chosen = 1});
    group.moveTo({30, 10});
    return group;
}

TEST(RadioGroup, ShowsItsTitleAndMarksTheChosenChoice) {
    Drawn screen;
    RadioGroup group = speedGroup();
    group.setFocused(true);
    screen.draw(group);
    // The height is the title and three choices; the width is that of the widest line, four
    // columns of mark and space and six of "Normal".
    EXPECT_EQ(group.bounds(), (Rect{30, 10, 10, 4}));
    EXPECT_EQ(screen.rowText(10, 30, 34), "Speed");
    EXPECT_EQ(screen.rowText(11, 30, 37), "( ) Slow");
    EXPECT_EQ(screen.rowText(12, 30, 39), "(\u2022) Normal");
    // The focus is shown on the chosen line, row 12, while the other choices keep the dialog's
    // style.
    EXPECT_EQ(screen.style(30, 12), THEME.focused.style());
    EXPECT_EQ(screen.style(30, 11), THEME.dialog.style());
}

TEST(RadioGroup, UpAndDownMoveTheChoiceAndStopAtTheEnds) {
    Drawn screen;
    std::vector<std::size_t> changes;
    RadioGroup group({.choices = {"Slow", "Normal", "Fast"},
                      .chosen = 1,
                      .onChange = [&](std::size_t chosen) { changes.push_back(chosen); }});
    // Seven keys give three reports. From 1, the first Down reaches 2 and the others change
    // nothing; the first two Ups reach 1 and 0 and the rest again change nothing. A key at the end
    // of the list must not call onChange.
    press(screen, group, "Down Down Down");
    EXPECT_EQ(group.chosenText(), "Fast");
    press(screen, group, "Up Up Up Up");
    EXPECT_EQ(group.chosen(), 0u);
    EXPECT_EQ(changes, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_FALSE(group.handle(key("Enter")));
}

TEST(RadioGroup, AClickOnAChoiceOrItsLabelPicksItAndOnTheTitleNothing) {
    Drawn screen;
    RadioGroup group = speedGroup();
    // The title takes row 10, so row 13 is the third choice. Column 36 is inside its label, which
    // counts as much as the mark.
    EXPECT_TRUE(group.handle(leftClick(36, 13)));
    EXPECT_EQ(group.chosenText(), "Fast");
    EXPECT_TRUE(group.handle(leftClick(30, 11)));
    EXPECT_EQ(group.chosenText(), "Slow");
    EXPECT_TRUE(group.handle(leftClick(31, 10)));
    EXPECT_EQ(group.chosenText(), "Slow");
    // A group must have a choice to mark, so an index beyond the choices and an empty group are
    // both refused when it is built.
    EXPECT_THROW(RadioGroup({.choices = {"a"}, .chosen = 1}), std::invalid_argument);
    EXPECT_THROW(RadioGroup({}), std::invalid_argument);
}

// --- List box ---------------------------------------------------------------------

std::vector<std::string> mazeFiles() {
    std::vector<std::string> names;
    // The padding zero makes the twelve names ten columns wide each, on which the widths expected
    // below depend.
    for (int i = 1; i <= 12; ++i)
        names.push_back((i < 10 ? "maze0" : "maze") + std::to_string(i) + ".lab");
    return names;
}

ListBox mazeList() {
    // rows counts entries in view without the title, so this list is six rows high.
    ListBox list({.title = "Maze", .entries = mazeFiles(), .rows = 5});
    list.moveTo({40, 5});
    return list;
}

// Both numbers are indexes from 0 into the entries: chosen is the selected one, top the first one
// in view.
struct ListCase {
    const char* name;
    const char* keys;
    std::size_t chosen;
    std::size_t top;
};

class ListBoxKeys : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListBoxKeys, MoveTheChoiceAndScrollToKeepItInView) {
    Drawn screen;
    ListBox list = mazeList();
    press(screen, list, GetParam().keys);
    EXPECT_EQ(list.chosen(), GetParam().chosen);
    EXPECT_EQ(list.top(), GetParam().top);
    EXPECT_EQ(list.chosenEntry(), mazeFiles()[GetParam().chosen]);
}

// Twelve entries in five rows let top go no higher than 7. Five Downs choose 5, and top becomes 1
// so that 5 is the last row in view. A third PgDn would reach 15 and stops at 11. From the end,
// PgUp goes to 11 - 5 = 6, above the view that began at 7, so top follows to 6.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeys,
    ::testing::Values(ListCase{"Start", "", 0, 0}, ListCase{"DownOne", "Down", 1, 0},
                      ListCase{"DownPastTheView", "Down Down Down Down Down", 5, 1},
                      ListCase{"UpAtTheTop", "Up", 0, 0},
                      ListCase{"PageDownByTheRowsInView", "PgDn", 5, 1},
                      ListCase{"PageDownTwice", "PgDn PgDn", 10, 6},
                      ListCase{"PageDownStopsAtTheEnd", "PgDn PgDn PgDn", 11, 7},
                      ListCase{"PageUpStopsAtTheStart", "PgDn PgUp PgUp", 0, 0},
                      ListCase{"PageUpFromTheEnd", "End PgUp", 6, 6}, ListCase{"End", "End", 11, 7},
                      ListCase{"HomeFromTheEnd", "End Home", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListBox, ShowsTheTitleTheRowsInViewAndArrowsWhereMoreLie) {
    Drawn screen;
    ListBox list = mazeList();
    screen.draw(list);
    // The names need ten columns, and one more at the right is kept for the arrows.
    EXPECT_EQ(list.bounds(), (Rect{40, 5, 11, 6}));
    EXPECT_EQ(screen.rowText(5, 40, 43), "Maze");
    EXPECT_EQ(screen.rowText(6, 40, 50), "maze01.lab ");
    EXPECT_EQ(screen.rowText(10, 40, 50), "maze05.lab\u2193");
    EXPECT_EQ(screen.style(40, 6), THEME.listChosen.style());
    EXPECT_EQ(screen.style(40, 7), THEME.list.style());
    // Two pages down choose entry 10 with top at 6, so "maze07.lab" to "maze11.lab" are in view.
    // One entry still lies below, which is why both arrows show.
    press(screen, list, "PgDn PgDn");
    EXPECT_EQ(screen.rowText(6, 40, 50), "maze07.lab\u2191");
    EXPECT_EQ(screen.rowText(10, 40, 50), "maze11.lab\u2193");
    list.setFocused(true);
    screen.draw(list);
    EXPECT_EQ(screen.style(40, 10), THEME.listChosenFocused.style());
}

TEST(ListBox, TheWheelStepsAndAClickPicksTheEntryUnderIt) {
    Drawn screen;
    ListBox list = mazeList();
    // The wheel moves the choice one entry per event, whatever row the pointer is over: row 7
    // shows the second entry, yet two events choose the third.
    EXPECT_TRUE(list.handle(MouseEvent{MouseEvent::Kind::WheelDown, 41, 7}));
    EXPECT_TRUE(list.handle(MouseEvent{MouseEvent::Kind::WheelDown, 41, 7}));
    EXPECT_EQ(list.chosen(), 2u);
    EXPECT_TRUE(list.handle(MouseEvent{MouseEvent::Kind::WheelUp, 41, 7}));
    EXPECT_EQ(list.chosen(), 1u);
    // The entries begin at row 6, so row 10 is the fifth. The same row at column 50 is the arrow,
    // where a click steps one entry on and scrolls to keep it in view.
    EXPECT_TRUE(list.handle(leftClick(44, 10)));
    EXPECT_EQ(list.chosenEntry(), "maze05.lab");
    EXPECT_TRUE(list.handle(leftClick(50, 10))) << "the arrow below";
    EXPECT_EQ(list.chosenEntry(), "maze06.lab");
    EXPECT_EQ(list.top(), 1u);
    EXPECT_TRUE(list.handle(leftClick(42, 5))) << "the title: taken, nothing chosen";
    EXPECT_EQ(list.chosenEntry(), "maze06.lab");
    EXPECT_FALSE(list.handle(key("Enter")));
}

TEST(ListBox, AnEmptyListHasNothingChosenAndTakesNoKeys) {
    Drawn screen;
    // A list may be empty, in which case there is no choice at all, but it may not have zero rows,
    // nor start on an entry it does not have.
    ListBox list({.rows = 3, .width = 8});
    EXPECT_EQ(list.chosen(), std::nullopt);
    EXPECT_EQ(list.chosenEntry(), "");
    EXPECT_FALSE(list.handle(key("Down")));
    EXPECT_THROW(ListBox({.rows = 0}), std::invalid_argument);
    EXPECT_THROW(ListBox({.entries = {"a"}, .chosen = 3}), std::invalid_argument);
}

TEST(ListBox, EntriesChangeWhileShownAndTheChoiceStaysOnItsEntry) {
    std::vector<std::size_t> changes;
    ListBox list(
        {.entries = {"a", "b", "c"}, .rows = 2, .chosen = 1, .onChange = [&](std::size_t chosen) {
             changes.push_back(chosen);
         }});
    // The choice is kept by entry, not by number: inserting before "b" moves its index from 1 to
    // 2, and removing that entry moves it back to 1.
    list.insert(0, "first");
    EXPECT_EQ(list.chosenEntry(), "b");
    EXPECT_EQ(list.chosen(), 2u);
    list.remove(0);
    EXPECT_EQ(list.chosen(), 1u);
    list.remove(1);
    EXPECT_EQ(list.chosenEntry(), "c") << "the next one takes the place of the removed choice";
    list.remove(1);
    EXPECT_EQ(list.chosenEntry(), "a") << "the last removed: the one before";
    list.setEntry(0, "S\xc3\xb8ren");
    EXPECT_EQ(list.chosenEntry(), "S\xc3\xb8ren");
    list.setEntries({"x", "y", "z", "w"});
    EXPECT_EQ(list.chosen(), 0u);
    // With four entries End chooses index 3, the one call of onChange in this test. The new list
    // of one entry has no index 3, so both the choice and top must come back to 0.
    list.handle(key("End"));
    list.setEntries({"only"});
    EXPECT_EQ(list.chosen(), 0u);
    EXPECT_EQ(list.top(), 0u);
    list.remove(0);
    EXPECT_EQ(list.chosen(), std::nullopt);
    EXPECT_THROW(list.remove(0), std::out_of_range);
    EXPECT_EQ(changes, (std::vector<std::size_t>{3})) << "only the user's move is a change";
}

TEST(ListBox, EnterOrADoubleClickWithinHalfASecondActivatesTheEntry) {
    std::vector<std::size_t> activated;
    ListBox list({.entries = {"a", "b", "c"}, .rows = 3, .onActivate = [&](std::size_t chosen) {
                      activated.push_back(chosen);
                  }});
    list.moveTo({0, 0});
    const Widget::TimePoint start{std::chrono::seconds(1)};
    // The list takes the time of a click from the last tick, so the clock has to be set before the
    // input it belongs to.
    const auto at = [&](int milliseconds) {
        list.tick(start + std::chrono::milliseconds(milliseconds));
    };
    at(0);
    EXPECT_TRUE(list.handle(key("Enter")));
    at(10);
    // The two clicks on row 1 are 390 ms apart and activate entry 1. Those on row 2 are 600 ms
    // apart and do not, and the last click comes 100 ms after the one before it but on a different
    // entry.
    list.handle(leftClick(0, 1));
    at(400);
    list.handle(leftClick(0, 1));  // a double click on b
    at(1000);
    list.handle(leftClick(0, 2));
    at(1600);
    list.handle(leftClick(0, 2));  // too slow
    at(1700);
    list.handle(leftClick(0, 1));  // another row
    EXPECT_EQ(activated, (std::vector<std::size_t>{0, 1}));
    ListBox plain({.entries = {"a"}});
    EXPECT_FALSE(plain.handle(key("Enter"))) << "without onActivate Enter goes to the dialog";
}

TEST(ListBox, GivenMoreRowsShowsMoreEntriesAndCutsWideEntriesWithAnEllipsis) {
    Drawn screen;
    ListBox list({.entries = mazeFiles(), .rows = 3, .width = 6});
    // The rectangle replaces the size asked for in the options: ten rows instead of three, and
    // seven columns, six for text and one for the arrows. With entry 11 chosen, top is 12 - 10 =
    // 2.
    list.place({0, 0, 7, 10});
    list.handle(key("End"));
    screen.draw(list);
    EXPECT_EQ(list.top(), 2u) << "ten rows in view";
    EXPECT_EQ(screen.rowText(0, 0, 6), "maze0\u2026\u2191");
    EXPECT_EQ(screen.rowText(9, 0, 5), "maze1\u2026");
}

TEST(Table, AlignsItsColumnsByDisplayWidth) {
    Drawn screen;
    Table table({.columns = {{.title = "Name"}, {.title = "Phone"}, {.title = "Kind"}},
                 .rows = {{"\xe6\x9d\x8e\xe9\x9b\xb7", "123", "home"},
                          {"Se\xcc\x81verine", "+44 1", "work"},
                          {"Bo"}}});
    table.moveTo({0, 0});
    screen.draw(table);
    // Each column is as wide as its widest cell or title, with one column between. "Séverine"
    // takes 8 although its accent is a separate code point, so the next starts at 9; "Phone" takes
    // 5, so the last starts at 15.
    EXPECT_EQ(table.columnStarts(), (std::vector<int>{0, 9, 15}));
    EXPECT_EQ(screen.rowText(0, 0, 19), "Name     Phone Kind ");
    EXPECT_EQ(screen.rowText(1, 0, 19), "\xe6\x9d\x8e\xe9\x9b\xb7     123   home ");
    EXPECT_EQ(screen.rowText(2, 0, 19), "Se\xcc\x81verine +44 1 work ");
    // A row may have fewer cells than the table has columns; the missing ones are drawn blank.
    EXPECT_EQ(screen.rowText(3, 0, 19), "Bo                  ");
    // The choice is on row 0 when that row is removed, so it passes to the row that moves up into
    // its place.
    table.insertRow(1, {"Ann", "9", "mobile"});
    table.removeRow(0);
    EXPECT_EQ(table.row(0)[0], "Ann");
    EXPECT_EQ(table.chosenEntry(), "Ann");
    EXPECT_THROW(Table({}), std::invalid_argument);
}

TEST(StatusLine, ShowsItsTextsAtTheLeftAndTheRight) {
    Drawn screen;
    StatusLine status(20);
    status.moveTo({0, 24});
    status.setLeft("3 contacts");
    status.setRight("12:00:00");
    screen.draw(status);
    // Ten columns of text at the left and eight at the right leave two blanks of the twenty.
    EXPECT_EQ(screen.rowText(24, 0, 19), "3 contacts  12:00:00");
    EXPECT_EQ(screen.style(0, 24), THEME.status.style());
    EXPECT_FALSE(status.focusable());
}

// --- Label and button ------------------------------------------------------------

TEST(Label, TakesNoFocusAndNoInputAndShowsItsTextCutToItsWidth) {
    Drawn screen;
    Label label({.text = "12:00:00", .width = 5});
    label.moveTo({1, 1});
    screen.draw(label);
    EXPECT_FALSE(label.focusable());
    EXPECT_FALSE(label.handle(leftClick(1, 1)));
    // Four characters and the ellipsis fill the five columns. Column 6 is outside the label and
    // must stay blank.
    EXPECT_EQ(screen.rowText(1, 1, 6), "12:0\u2026 ") << "cut with an ellipsis";
    label.setText("9");
    screen.draw(label);
    // The shorter text is padded to the label's width; without that the end of the earlier text
    // would remain on the surface.
    EXPECT_EQ(screen.rowText(1, 1, 5), "9    ");
    // Three letters need six columns. Two letters and the ellipsis take exactly five.
    label.setText("\xe6\x9d\x8e\xe9\x9b\xb7\xe9\x9f\xa9");
    screen.draw(label);
    EXPECT_EQ(screen.rowText(1, 1, 5), "\xe6\x9d\x8e\xe9\x9b\xb7\u2026")
        << "cut at a character's boundary";
    Label follows({.text = "ab"});
    EXPECT_EQ(follows.naturalSize(), (Size{2, 1}));
    follows.setText("abcd");
    EXPECT_EQ(follows.naturalSize(), (Size{4, 1})) << "a label of no width follows its text";
    // The size changed with the text, so the widget reports that its place has to be worked out
    // again.
    EXPECT_TRUE(follows.needsLayout());
}

TEST(Button, DrawsTheClassicButtonAndPressesWithTheFlatBorderAsATimedState) {
    Drawn screen;
    Button button({.label = "OK"});
    button.moveTo({0, 0});
    screen.draw(button);
    // The classic look: a light gray single line on red around red on cyan.
    EXPECT_EQ(screen.rowText(0, 0, 5), "\u250c\u2500\u2500\u2500\u2500\u2510");
    EXPECT_EQ(screen.rowText(1, 0, 5), "\u2502 OK \u2502");
    EXPECT_EQ(screen.style(0, 0), THEME.buttonFrame.style());
    EXPECT_EQ(screen.style(2, 1), THEME.button.style());
    // A press runs through two timed phases, the pressed look and then the released look.
    // nextDeadline names the moment the current phase ends, and tick moves the press on once that
    // moment is reached.
    const Widget::TimePoint start{std::chrono::seconds(10)};
    EXPECT_EQ(button.nextDeadline(), std::nullopt);
    button.startPress(start, THEME.pressedLook, THEME.releasedLook);
    EXPECT_TRUE(button.pressing());
    EXPECT_EQ(button.nextDeadline(), start + THEME.pressedLook);
    screen.draw(button);
    // Foreground and background are the same colour, so the border's line cannot be seen while the
    // button is pressed.
    const Colours band{THEME.buttonFrame.background, THEME.buttonFrame.background};
    EXPECT_EQ(screen.style(0, 0), band.style()) << "flat";
    button.tick(start + std::chrono::milliseconds(499));
    EXPECT_EQ(button.nextDeadline(), start + THEME.pressedLook);
    button.tick(start + THEME.pressedLook);
    screen.draw(button);
    EXPECT_EQ(screen.style(0, 0), THEME.buttonFrame.style()) << "released";
    // The press does not count as finished when the button merely looks released; that phase has
    // to run out as well.
    EXPECT_FALSE(button.takeFinishedPress());
    EXPECT_EQ(button.nextDeadline(), start + THEME.pressedLook + THEME.releasedLook);
    button.tick(start + THEME.pressedLook + THEME.releasedLook);
    EXPECT_FALSE(button.pressing());
    // Taking the finished press clears it, so one press cannot be acted on twice.
    EXPECT_TRUE(button.takeFinishedPress());
    EXPECT_FALSE(button.takeFinishedPress());
    EXPECT_EQ(screen.rowText(0, 0, 0), "\u250c");
}

TEST(Button, EnterSpaceOrAClickAskForAPressAndOtherKeysDoNot) {
    Drawn screen;
    Button button({.label = "Cancel", .role = ButtonRole::Cancel});
    for (const InputEvent& input : {key("Enter"), key("Space"), leftClick(0, 0)}) {
        // handle just notes that a press is wanted. Whoever owns the button fetches the request,
        // which clears it, and starts the timed press separately.
        EXPECT_TRUE(button.handle(input));
        EXPECT_TRUE(button.takePressRequest());
        EXPECT_FALSE(button.takePressRequest());
    }
    EXPECT_FALSE(button.handle(key("x")));
    // Even a button with the Cancel role does not take Esc itself.
    EXPECT_FALSE(button.handle(key("Esc")));
    EXPECT_FALSE(button.takePressRequest());
}

// --- Values ----------------------------------------------------------------------

TEST(Widgets, AreValuesThatMoveIntoContainers) {
    Drawn screen;
    // No space is reserved, so the vector moves its fields to new storage as it grows, and their
    // text must come along intact.
    std::vector<TextField> fields;
    for (int i = 0; i < 20; ++i)
        fields.push_back(TextField({.width = 4, .text = std::to_string(i)}));
    std::vector<ListBox> lists;
    lists.push_back(mazeList());
    lists.emplace_back(ListBoxOptions{.entries = {"a", "b"}});
    EXPECT_EQ(fields[13].text(), "13");
    type(screen, fields[13], "x");
    EXPECT_EQ(fields[13].text(), "13x");
    EXPECT_EQ(fields[12].text(), "12");
    press(screen, lists[0], "End");
    EXPECT_EQ(lists[0].chosenEntry(), "maze12.lab");
    // A copy has its own text: typing into it leaves the field it was copied from unchanged.
    TextField copy = fields[13];
    type(screen, copy, "y");
    EXPECT_EQ(copy.text(), "13xy");
    EXPECT_EQ(fields[13].text(), "13x");
}

}  // namespace
}  // namespace tui::ui
