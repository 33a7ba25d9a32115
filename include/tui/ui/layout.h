// Layout without counting: rows and columns of widgets, each sized along its
// box as a fixed number of cells, its content's size, or a share of what is
// left (flex), with gaps, padding and alignment across the box.
//
//   auto buttons = ui::row({.gap = 2, .align = ui::Align::Centre});
//   buttons.add(ok).add(cancel);
//   auto form = ui::column({.gap = 1, .padding = 1});
//   form.add(name).add(list, ui::flex(), ui::Align::Fill).add(std::move(buttons));
//   dialog.setLayout(std::move(form));
//
// A box asks for the size its content needs (contentSize) and places its
// widgets in whatever area it is given (place): flexible items share what is
// left after the others, and where the area is too small the last items get
// less (down to nothing) rather than anything spilling out.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <tui/ui/geometry.h>
#include <tui/ui/widget.h>

namespace tui::ui {

// Where an item lies across its box: at the start, the centre, the end, or
// stretched over the whole of it.
enum class Align { Start, Centre, End, Fill };

// How much of its box an item takes along it.
struct Length {
    enum class Kind { Fixed, Content, Flex };
    Kind kind = Kind::Content;
    int amount = 0;  // the cells of a fixed one, the weight of a flexible one
};
constexpr Length fixed(int cells) {
    return {Length::Kind::Fixed, cells};
}
constexpr Length content() {
    return {Length::Kind::Content, 0};
}
constexpr Length flex(int weight = 1) {
    return {Length::Kind::Flex, weight};
}

struct BoxOptions {
    int gap = 0;                 // cells between neighbouring items
    int padding = 0;             // blank cells inside the box on every side
    Align align = Align::Start;  // across the box, for items that say nothing
};

class Box {
  public:
    enum class Direction { Row, Column };

    explicit Box(Direction direction, BoxOptions options = {});

    // Adds one of its dialog's widgets; the box refers to it, the dialog
    // keeps it.
    Box& add(Widget& widget, Length length = content(), std::optional<Align> align = {});
    Box& add(Box box, Length length = content(), std::optional<Align> align = {});
    // Blank cells, by default a flexible share (which pushes what follows to
    // the end).
    Box& addSpace(Length length = flex());

    // The size the content asks for.
    Size contentSize() const;
    // Gives every widget its rectangle inside the area.
    void place(const Rect& area) const;
    // Drops a widget from the box and the boxes in it; whether it was there.
    bool forget(const Widget& widget);
    bool empty() const { return items_.empty(); }

  private:
    struct Item {
        Widget* widget = nullptr;
        std::unique_ptr<Box> box;
        Length length;
        std::optional<Align> align;
    };
    Size naturalSizeOf(const Item& item) const;
    int along(Size size) const;
    int across(Size size) const;
    std::vector<int> lengthsFor(int room) const;

    Direction direction_;
    BoxOptions options_;
    std::vector<Item> items_;
};

inline Box row(BoxOptions options = {}) {
    return Box(Box::Direction::Row, options);
}
inline Box column(BoxOptions options = {}) {
    return Box(Box::Direction::Column, options);
}

}  // namespace tui::ui
