#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include <tui/screen/layers.h>

namespace tui::screen {

namespace {

const Cell OFF_LAYER{};

// Marks columns first to last of a row, cut to the row's width.
void mark(std::vector<int>& marks, std::int64_t first, std::int64_t last, int value) {
    const std::int64_t width = static_cast<std::int64_t>(marks.size());
    for (std::int64_t column = std::max<std::int64_t>(first, 0);
         column <= std::min<std::int64_t>(last, width - 1); ++column)
        marks[static_cast<std::size_t>(column)] = value;
}

// A composed cell onto the screen. A continuation there has been made one by
// its wide character, written just before; only its look is left to set.
void write(Surface& screen, Point point, const Cell& cell) {
    if (cell.isContinuation()) {
        screen.setStyle(point, cell.style());
    } else {
        screen.set(point, cell);
    }
}

}  // namespace

LayerStack::LayerStack(Size screen) : base_(screen) {}

LayerStack::Id LayerStack::push(const Rect& area, std::optional<Shadow> shadow) {
    const Id id = nextId_++;
    Surface surface = spare_ ? std::move(*spare_) : Surface({0, 0});
    spare_.reset();
    surface.reset(area.size());
    layers_.push_back({id, area, shadow, std::move(surface)});
    return id;
}

void LayerStack::remove(Id layer) {
    const auto found = std::find_if(layers_.begin(), layers_.end(),
                                    [layer](const Layer& each) { return each.id == layer; });
    if (found == layers_.end()) return;
    spare_ = std::move(found->surface);
    layers_.erase(found);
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

// Bottom to top: a layer takes its cells from what lies beneath, shadow
// included, and then darkens the cells of its shadow: the two columns on its
// right from its second row to the row below it, and that row from its third
// column on. In 64 bits, for areas reaching to the ends of the int range.
void LayerStack::findSources(int row, RowSources& sources) const {
    std::fill(sources.layer.begin(), sources.layer.end(), -1);
    std::fill(sources.shadow.begin(), sources.shadow.end(), -1);
    sources.cells.assign(1, base_.row(row));
    for (std::size_t index = 0; index < layers_.size(); ++index) {
        const Layer& layer = layers_[index];
        const int value = static_cast<int>(index);
        const std::int64_t right = layer.area.right();
        const std::int64_t bottom = layer.area.bottom();
        const bool covers = !layer.area.empty() && row >= layer.area.row && row <= bottom;
        sources.cells.push_back(covers ? layer.surface.row(row - layer.area.row)
                                       : std::span<const Cell>{});
        if (covers) {
            mark(sources.layer, layer.area.column, right, value);
            mark(sources.shadow, layer.area.column, right, -1);
        }
        if (!layer.shadow || layer.area.empty()) continue;
        if (row > layer.area.row && row <= bottom + 1)
            mark(sources.shadow, right + 1, right + 2, value);
        if (row == bottom + 1)
            mark(sources.shadow, std::int64_t{layer.area.column} + 2, right, value);
    }
}

// Only the cells that differ are written, so that the screen's generation
// moves only when it changed. A wide character cut by a layer's edge shows
// as a blank, since its other half is not there to show.
void LayerStack::composeRun(Surface& screen, int row, std::size_t first, std::size_t end,
                            const RowSources& sources) const {
    const auto& layer = sources.layer;
    const int from = layer[first];
    const int shadow = sources.shadow[first];
    const auto cells = sources.cells[static_cast<std::size_t>(from + 1)];
    // The layer covers the run, so the difference is small.
    const std::size_t offset =
        from < 0 ? first
                 : static_cast<std::size_t>(static_cast<std::int64_t>(first) -
                                            layers_[static_cast<std::size_t>(from)].area.column);
    const auto shown = screen.row(row);
    for (std::size_t column = first; column < end; ++column) {
        const std::size_t at = offset + (column - first);
        const Cell& source = at < cells.size() ? cells[at] : OFF_LAYER;
        const bool cut =
            (source.isWide() && column + 1 == end && (end == layer.size() || layer[end] != from)) ||
            (source.isContinuation() && column == first &&
             (first == 0 || layer[first - 1] != from));
        const Point point{static_cast<int>(column), row};
        if (!cut && shadow < 0) {
            if (shown[column] != source) write(screen, point, source);
            continue;
        }
        Cell wanted = cut ? Cell::blank(source.style()) : source;
        if (shadow >= 0) wanted.setStyle(layers_[static_cast<std::size_t>(shadow)].shadow->style);
        if (shown[column] != wanted) write(screen, point, wanted);
    }
}

// A row in runs of cells from one layer under one shadow.
void LayerStack::composeRow(Surface& screen, int row, RowSources& sources) const {
    findSources(row, sources);
    const auto width = sources.layer.size();
    for (std::size_t first = 0; first < width;) {
        std::size_t end = first + 1;
        while (end < width && sources.layer[end] == sources.layer[first] &&
               sources.shadow[end] == sources.shadow[first])
            ++end;
        composeRun(screen, row, first, end, sources);
        first = end;
    }
}

void LayerStack::compose(Surface& screen) const {
    screen.resize(base_.size());
    const auto width = static_cast<std::size_t>(base_.size().width);
    RowSources sources{std::vector<int>(width), std::vector<int>(width), {}};
    for (int row = 0; row < base_.size().height; ++row)
        composeRow(screen, row, sources);
}

}  // namespace tui::screen
