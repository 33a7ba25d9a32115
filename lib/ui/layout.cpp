/*
 * Arranges widgets, nested boxes and spaces one after another in a row or a column. Sizes flow
 * upwards through contentSize, which asks the items for their natural sizes, and positions flow
 * downwards through place, which shares out the room with lengthsFor and hands every widget or
 * nested box its rectangle. Both directions use naturalSizeOf, so a fixed length counts alike when
 * asking for room and when dividing it. Widgets are held by pointer, nested boxes are owned.
 */
#include <algorithm>
#include <numeric>

#include <tui/ui/layout.h>

namespace tui::ui {

namespace {

// More blank cells than any surface has columns would only overflow.
constexpr int MOST_CELLS = 10000;

}  // namespace

// Negative gaps and padding become 0, which keeps the room left after subtracting them from
// growing.
Box::Box(Direction direction, BoxOptions options)
    : direction_(direction),
      options_{.gap = std::clamp(options.gap, 0, MOST_CELLS),
               .padding = std::clamp(options.padding, 0, MOST_CELLS),
               .align = options.align} {}

// The box keeps a bare pointer, so the widget must stay alive and in place until forget drops it
// or the box is no longer used.
Box& Box::add(Widget& widget, Length length, std::optional<Align> align) {
    items_.push_back({.widget = &widget, .box = nullptr, .length = length, .align = align});
    return *this;
}

Box& Box::add(Box box, Length length, std::optional<Align> align) {
    items_.push_back({.widget = nullptr,
                      .box = std::make_unique<Box>(std::move(box)),
                      .length = length,
                      .align = align});
    return *this;
}

// An item with neither widget nor box moves the following items along but has nothing to place,
// and its natural breadth is 0.
Box& Box::addSpace(Length length) {
    items_.push_back({.widget = nullptr, .box = nullptr, .length = length, .align = {}});
    return *this;
}

int Box::along(Size size) const {
    return direction_ == Direction::Row ? size.width : size.height;
}

int Box::across(Size size) const {
    return direction_ == Direction::Row ? size.height : size.width;
}

// A fixed length replaces the size along the box's direction; the size across it still comes from
// the content. A negative fixed length counts as 0.
Size Box::naturalSizeOf(const Item& item) const {
    Size size{};
    if (item.widget) size = item.widget->naturalSize();
    if (item.box) size = item.box->contentSize();
    if (item.length.kind == Length::Kind::Fixed) {
        const int cells = std::max(item.length.amount, 0);
        (direction_ == Direction::Row ? size.width : size.height) = cells;
    }
    return size;
}

// Sizes add up in 64 bits and are cut to the int range: a box of many large
// widgets asks for a lot, never for a wrapped-round negative.
Size Box::contentSize() const {
    std::int64_t length = 0;
    int breadth = 0;
    for (const Item& item : items_) {
        const Size size = naturalSizeOf(item);
        if (item.length.kind != Length::Kind::Flex || item.widget || item.box)
            length += along(size);
        breadth = std::max(breadth, across(size));
    }
    // Gaps lie between items, not around them: three items with a gap of 2 add 4. An empty box
    // asks for its padding alone.
    if (!items_.empty()) length += std::int64_t{options_.gap} * (std::ssize(items_) - 1);
    const std::int64_t padding = 2 * std::int64_t{options_.padding};
    const int mainSize = static_cast<int>(std::min<std::int64_t>(length + padding, INT_MAX));
    const int crossSize = static_cast<int>(std::min<std::int64_t>(breadth + padding, INT_MAX));
    return direction_ == Direction::Row ? Size{mainSize, crossSize} : Size{crossSize, mainSize};
}

// Fixed and content items take their lengths first, in order, as far as the
// room goes; flexible ones share what is left by weight.
std::vector<int> Box::lengthsFor(int room) const {
    std::vector<int> lengths(items_.size(), 0);
    const std::int64_t gaps =
        std::int64_t{options_.gap} * std::max<std::int64_t>(std::ssize(items_) - 1, 0);
    int left = static_cast<int>(std::max<std::int64_t>(room - gaps, 0));
    int weights = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.length.kind == Length::Kind::Flex) {
            weights += std::max(item.length.amount, 1);
            continue;
        }
        // Once the room is used up, later items get length 0 rather than a negative one.
        lengths[i] = std::min(along(naturalSizeOf(item)), left);
        left -= lengths[i];
    }
    if (weights == 0) return lengths;
    const int share = left;
    int given = 0;
    int weightSoFar = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].length.kind != Length::Kind::Flex) continue;
        weightSoFar += std::max(items_[i].length.amount, 1);
        // Rounding the running total, not the single shares, hands out the room to the last cell:
        // 10 cells for weights 1, 1, 1 end at 3, 6 and 10, giving lengths 3, 3 and 4.
        const int upTo = static_cast<int>(std::int64_t{share} * weightSoFar / weights);
        lengths[i] = upTo - given;
        given = upTo;
    }
    return lengths;
}

void Box::place(const Rect& area) const {
    const int padding = options_.padding;
    const Rect inner{area.column + padding, area.row + padding,
                     std::max(area.width - 2 * padding, 0), std::max(area.height - 2 * padding, 0)};
    const bool isRow = direction_ == Direction::Row;
    const std::vector<int> lengths = lengthsFor(along(inner.size()));
    const int breadth = across(inner.size());
    int offset = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // Cut to the breadth, so that the shift below can't be negative.
        const int natural = std::min(across(naturalSizeOf(item)), breadth);
        const Align align = item.align.value_or(options_.align);
        const int size = align == Align::Fill ? breadth : natural;
        // When centring leaves an odd cell over, it goes to the far side: size 5 in breadth 10
        // shifts by 2 and leaves 3 behind it.
        const int shift = align == Align::Centre ? (breadth - size) / 2
                          : align == Align::End  ? breadth - size
                                                 : 0;
        const Rect rect = isRow ? Rect{inner.column + offset, inner.row + shift, lengths[i], size}
                                : Rect{inner.column + shift, inner.row + offset, size, lengths[i]};
        if (item.widget) item.widget->place(rect);
        if (item.box) item.box->place(rect);
        offset += lengths[i] + options_.gap;
    }
}

// Searches this box and every nested one without stopping at the first hit, so no pointer to the
// widget remains even if it was added twice. The other items keep their positions until the next
// place.
bool Box::forget(const Widget& widget) {
    bool found = false;
    std::erase_if(items_, [&](const Item& item) {
        if (item.widget != &widget) return false;
        found = true;
        return true;
    });
    for (Item& item : items_) {
        if (item.box && item.box->forget(widget)) found = true;
    }
    return found;
}

}  // namespace tui::ui
