#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include <tui/screen/layers.h>

namespace tui::screen {

namespace {

// The cells a layer's shadow recolours: the two columns on its right from
// its second row to the row below it, and that row from its third column on.
// Worked out in 64 bits, for areas reaching to the ends of the int range.
bool inShadow(const Rect& area, Point point) {
    if (area.empty()) return false;
    const std::int64_t column = point.column;
    const std::int64_t row = point.row;
    const std::int64_t right = area.right();
    const std::int64_t bottom = area.bottom();
    const bool onRight =
        column > right && column <= right + 2 && row > area.row && row <= bottom + 1;
    const bool below =
        row == bottom + 1 && column >= std::int64_t{area.column} + 2 && column <= right;
    return onRight || below;
}

}  // namespace

LayerStack::LayerStack(Size screen) : base_(screen) {}

LayerStack::Id LayerStack::push(const Rect& area, std::optional<Shadow> shadow) {
    const Id id = nextId_++;
    layers_.push_back({id, area, shadow, Surface(area.size())});
    return id;
}

void LayerStack::remove(Id layer) {
    std::erase_if(layers_, [layer](const Layer& each) { return each.id == layer; });
}

void LayerStack::move(Id layer, const Rect& area) {
    Layer& moved = find(layer);
    moved.area = area;
    moved.surface.resize(area.size());
}

void LayerStack::raise(Id layer) {
    const auto found = std::find_if(layers_.begin(), layers_.end(),
                                    [layer](const Layer& each) { return each.id == layer; });
    if (found == layers_.end()) throw std::out_of_range("no such layer");
    std::rotate(found, found + 1, layers_.end());
}

bool LayerStack::contains(Id layer) const {
    return std::any_of(layers_.begin(), layers_.end(),
                       [layer](const Layer& each) { return each.id == layer; });
}

Surface& LayerStack::surfaceOf(Id layer) {
    return find(layer).surface;
}

const Rect& LayerStack::areaOf(Id layer) const {
    return find(layer).area;
}

std::optional<LayerStack::Id> LayerStack::top() const {
    if (layers_.empty()) return std::nullopt;
    return layers_.back().id;
}

LayerStack::Layer& LayerStack::find(Id layer) {
    return const_cast<Layer&>(std::as_const(*this).find(layer));
}

const LayerStack::Layer& LayerStack::find(Id layer) const {
    const auto found = std::find_if(layers_.begin(), layers_.end(),
                                    [layer](const Layer& each) { return each.id == layer; });
    if (found == layers_.end()) throw std::out_of_range("no such layer");
    return *found;
}

void LayerStack::resize(Size screen) {
    base_.resize(screen);
}

Cell LayerStack::composedAt(Point point, int& source) const {
    source = -1;
    for (int index = static_cast<int>(layers_.size()) - 1; index >= 0; --index) {
        if (layers_[static_cast<std::size_t>(index)].area.contains(point)) {
            source = index;
            break;
        }
    }
    Cell cell = source < 0 ? base_.at(point) : [&] {
        const Layer& layer = layers_[static_cast<std::size_t>(source)];
        return layer.surface.at({point.column - layer.area.column, point.row - layer.area.row});
    }();
    // The topmost shadow above the cell's own layer darkens it.
    for (auto index = layers_.size(); index-- > static_cast<std::size_t>(source + 1);) {
        const Layer& layer = layers_[index];
        if (layer.shadow && inShadow(layer.area, point)) {
            cell.setStyle(layer.shadow->style);
            break;
        }
    }
    return cell;
}

// A row is worked out whole before it is written, so that a wide character
// cut by a layer's edge becomes a blank and only changed cells are written.
void LayerStack::composeRow(Surface& screen, int row, std::vector<Cell>& cells,
                            std::vector<int>& sources) const {
    const int width = base_.size().width;
    for (int column = 0; column < width; ++column) {
        const auto at = static_cast<std::size_t>(column);
        cells[at] = composedAt({column, row}, sources[at]);
    }
    for (int column = 0; column < width; ++column) {
        const auto at = static_cast<std::size_t>(column);
        Cell& cell = cells[at];
        const bool wholeWide = column + 1 < width && sources[at + 1] == sources[at];
        const bool wholeContinuation =
            column > 0 && sources[at - 1] == sources[at] && cells[at - 1].isWide();
        if ((cell.isWide() && !wholeWide) || (cell.isContinuation() && !wholeContinuation))
            cell = Cell::blank(cell.style());
    }
    for (int column = 0; column < width; ++column) {
        const Cell& cell = cells[static_cast<std::size_t>(column)];
        if (screen.at({column, row}) == cell) continue;
        // Its wide character has made it a continuation; only its look is left.
        if (cell.isContinuation()) {
            screen.setStyle({column, row}, cell.style());
        } else {
            screen.set({column, row}, cell);
        }
    }
}

void LayerStack::compose(Surface& screen) const {
    screen.resize(base_.size());
    std::vector<Cell> cells(static_cast<std::size_t>(base_.size().width));
    std::vector<int> sources(cells.size());
    for (int row = 0; row < base_.size().height; ++row)
        composeRow(screen, row, cells, sources);
}

}  // namespace tui::screen
