/*
 * Checks how rows and columns hand out an area to labels, buttons, lists and nested boxes, and how
 * a dialog takes its size from such a layout. A box is filled with items, asked for its content
 * size, then placed, after which each widget's bounds hold the result. The boxes refer to widgets
 * that live outside them, so the tests read positions from the widgets themselves. The last test
 * drives the same steps through a dialog, its screen and two resizes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <tui/ui/button.h>
#include <tui/ui/dialog.h>
#include <tui/ui/label.h>
#include <tui/ui/layout.h>
#include <tui/ui/list_box.h>
#include <tui/ui/screen.h>

#include "scripted_display.h"

namespace tui::ui {
namespace {

using testing::ScriptedDisplay;

TEST(Layout, ARowPlacesItsItemsInOrderWithGapsAndPadding) {
    Label a({.text = "abc"});
    Label b({.text = "de"});
    Button ok({.label = "OK"});
    auto line = row({.gap = 2, .padding = 1});
    line.add(a).add(b).add(ok);
    // Widths: labels 3 and 2, button 6, two gaps of 2 and padding on both sides make 17. The
    // height is the button's 3 plus the padding.
    EXPECT_EQ(line.contentSize(), (Size{3 + 2 + 2 + 2 + 6 + 2, 3 + 2}));
    // The area is wider than the 17 columns needed, and the rest stays unused at the end: a starts
    // at 10 + 1, b at 11 + 3 + 2 = 16, ok at 16 + 2 + 2 = 20.
    line.place({10, 5, 40, 10});
    EXPECT_EQ(a.bounds(), (Rect{11, 6, 3, 1}));
    EXPECT_EQ(b.bounds(), (Rect{16, 6, 2, 1}));
    EXPECT_EQ(ok.bounds(), (Rect{20, 6, 6, 3}));
}

TEST(Layout, AFlexibleItemFillsWhatIsLeftAndSharesByWeight) {
    Label title({.text = "Contacts"});
    ListBox list({.entries = {"a", "b"}, .rows = 2});
    StatusLine status(10);
    auto screen = column();
    // Title and status keep one row each, so the list gets 45 - 2 = 43. Align::Fill is what
    // stretches list and status across all 140 columns.
    screen.add(title).add(list, flex(), Align::Fill).add(status, content(), Align::Fill);
    screen.place({0, 0, 140, 45});
    EXPECT_EQ(list.bounds(), (Rect{0, 1, 140, 43})) << "the list fills the height";
    EXPECT_EQ(status.bounds(), (Rect{0, 44, 140, 1}));
    Label left({.text = "l"});
    Label right({.text = "r"});
    auto shares = row();
    // Weights 1 and 3 split 40 columns into 10 and 30.
    shares.add(left, flex(1)).add(right, flex(3));
    shares.place({0, 0, 40, 1});
    EXPECT_EQ(left.bounds().width, 10);
    EXPECT_EQ(right.bounds(), (Rect{10, 0, 30, 1}));
}

struct AlignCase {
    const char* name;
    Align align;
    Rect expected;
};

class LayoutAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(LayoutAlignment, PlacesAcrossTheBox) {
    Label label({.text = "abcd"});
    auto stack = column({.align = GetParam().align});
    stack.add(label);
    stack.place({0, 0, 11, 3});
    EXPECT_EQ(label.bounds(), GetParam().expected);
}

// The label leaves 11 - 4 = 7 columns spare: Centre puts 7 / 2 = 3 before it, End all 7. A column
// aligns sideways only, so the row and the height stay the same throughout.
INSTANTIATE_TEST_SUITE_P(Aligns, LayoutAlignment,
                         ::testing::Values(AlignCase{"Start", Align::Start, {0, 0, 4, 1}},
                                           AlignCase{"Centre", Align::Centre, {3, 0, 4, 1}},
                                           AlignCase{"End", Align::End, {7, 0, 4, 1}},
                                           AlignCase{"Fill", Align::Fill, {0, 0, 11, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, SpacesFixedSizesAndNestedBoxes) {
    Button ok({.label = "OK"});
    Button cancel({.label = "Cancel"});
    Label wide({.text = "x"});
    auto buttons = row({.gap = 1});
    buttons.addSpace().add(ok).add(cancel);
    auto form = column();
    // Fill gives the nested row all 30 columns. Its content needs 18, so the space takes 12, then
    // a gap puts ok at 13 and cancel at 13 + 6 + 1 = 20.
    form.add(wide, fixed(1)).add(std::move(buttons), content(), Align::Fill);
    // The space counts as zero wide but still has a gap after it, hence two gaps for two buttons.
    EXPECT_EQ(form.contentSize(), (Size{6 + 1 + 10 + 1, 4}));
    form.place({0, 0, 30, 4});
    EXPECT_EQ(cancel.bounds(), (Rect{20, 1, 10, 3})) << "pushed to the end by the space";
    EXPECT_EQ(ok.bounds(), (Rect{13, 1, 6, 3}));
}

TEST(Layout, AnAreaTooSmallCutsTheLastItemsAndNothingSpillsOut) {
    Label a({.text = "aaaa"});
    Label b({.text = "bbbb"});
    auto line = row({.gap = 1});
    line.add(a).add(b);
    // a takes 4 columns and the gap 1, which leaves b a single column; at width 2 nothing is left
    // for b.
    line.place({0, 0, 6, 1});
    EXPECT_EQ(a.bounds(), (Rect{0, 0, 4, 1}));
    EXPECT_EQ(b.bounds(), (Rect{5, 0, 1, 1}));
    line.place({0, 0, 2, 1});
    EXPECT_EQ(b.bounds().width, 0);
    // Adding up such gaps and paddings in plain int would overflow, so this holds only if the sums
    // are capped.
    auto padded = column({.gap = INT_MAX, .padding = INT_MAX});
    padded.add(a).add(b);
    EXPECT_GT(padded.contentSize().height, 0) << "sizes never wrap round";
    padded.place({0, 0, 10, 10});
    EXPECT_TRUE(Rect({0, 0, 10, 10}).encloses(a.bounds()) || a.bounds().empty());
}

TEST(Layout, ADialogIsSizedFromItsLayoutAndLaidOutAgainOnAResize) {
    ScriptedDisplay display({80, 25});
    Screen screen(display);
    Dialog dialog(screen, {.title = "Layout"});
    // The layout must be given the references that add returns, not the temporaries passed in,
    // since it places those widgets later.
    Label& message = dialog.add(Label({.text = "Delete everything?"}));
    Button& yes = dialog.add(Button({.label = "Yes"}));
    Button& no = dialog.add(Button({.label = "No"}));
    auto buttons = row({.gap = 2});
    buttons.add(yes).add(no);
    auto layout = column({.padding = 1, .align = Align::Centre});
    layout.add(message).add(std::move(buttons));
    dialog.setLayout(std::move(layout));
    dialog.show();
    // 18 columns of text, padding 1, the frame: 22 x (1 + 3 + 2 + 2).
    EXPECT_EQ(dialog.rect(), centredIn({0, 0, 80, 25}, {22, 8}));
    // Bounds count from the dialog's own corner: one cell of frame and one of padding.
    EXPECT_EQ(message.bounds(), (Rect{2, 2, 18, 1}));
    EXPECT_EQ(yes.bounds().row, 3);
    EXPECT_EQ(no.bounds().column, yes.bounds().column + yes.bounds().width + 2);
    // 22 columns fit in 30, leaving (30 - 22) / 2 = 4 on the left, while the 8 rows are cut to 6.
    screen.resize({30, 6});
    EXPECT_EQ(dialog.rect(), (Rect{4, 0, 22, 6})) << "cut to the screen, centred";
    screen.resize({200, 60});
    // The full 8 rows come back, so the size is taken from the layout again and not from the cut
    // rectangle.
    EXPECT_EQ(dialog.rect(), centredIn({0, 0, 200, 60}, {22, 8}));
    dialog.remove(no);
    // Bounds are read only after the redraw, which lays the remaining button out anew.
    dialog.redraw();
    EXPECT_EQ(yes.bounds().column, (22 - yes.bounds().width) / 2) << "centred alone";
}

}  // namespace
}  // namespace tui::ui
