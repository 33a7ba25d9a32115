// Layers instead of save-under: a program draws on its own base surface, and
// dialogs, pull-downs and message boxes are layers over it, each with a
// surface of its own, composited in z-order onto the screen. Closing a layer
// shows what is beneath as it is now, and a program may go on drawing on its
// base while layers are open (a clock keeps ticking under a dialog).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <tui/screen/colour.h>
#include <tui/screen/geometry.h>
#include <tui/screen/surface.h>

namespace tui::screen {

// A drop shadow: the two columns right of a layer and the row below it, two
// columns in, recoloured; the characters beneath stay.
struct Shadow {
    Style style{.foreground = Colour::DarkGray, .background = Colour::Black};
    bool operator==(const Shadow&) const = default;
};

class LayerStack {
  public:
    using Id = std::uint32_t;

    explicit LayerStack(Size screen);

    Size size() const { return base_.size(); }
    // The program's own surface, beneath every layer.
    Surface& base() { return base_; }
    const Surface& base() const { return base_; }

    // A new layer on top, covering `area` of the screen, its surface blank.
    Id push(const Rect& area, std::optional<Shadow> shadow = std::nullopt);
    // Removing a layer that is not there does nothing; the calls below throw
    // std::out_of_range for one.
    void remove(Id layer);
    // Moves a layer to a new area (its surface takes the new size).
    void move(Id layer, const Rect& area);
    void raise(Id layer);
    bool contains(Id layer) const;
    // The layer's own surface: its cell {0, 0} shows at the area's top-left.
    Surface& surfaceOf(Id layer);
    const Rect& areaOf(Id layer) const;
    // The topmost layer, none while only the base shows.
    std::optional<Id> top() const;
    std::size_t count() const { return layers_.size(); }

    // The screen as it shows: the base, then every layer bottom to top, each
    // with its shadow. `screen` takes the stack's size; only the cells that
    // differ are written, so its generation() moves only when it changed.
    void compose(Surface& screen) const;
    // A new screen size: the base is resized; layers keep their areas (their
    // owners lay them out again).
    void resize(Size screen);

  private:
    struct Layer {
        Id id;
        Rect area;
        std::optional<Shadow> shadow;
        Surface surface;
    };
    Layer& find(Id layer);
    const Layer& find(Id layer) const;
    // For each cell of a row, the index of the layer it shows (-1: the base)
    // and of the layer whose shadow darkens it (-1: none).
    // and the cells of that row in the base (first) and in each layer.
    struct RowSources {
        std::vector<int> layer;
        std::vector<int> shadow;
        std::vector<std::span<const Cell>> cells;
    };
    void findSources(int row, RowSources& sources) const;
    void composeRun(Surface& screen, int row, std::size_t first, std::size_t end,
                    const RowSources& sources) const;
    void composeRow(Surface& screen, int row, RowSources& sources) const;

    Surface base_;
    std::vector<Layer> layers_;
    // The surface of the last layer removed, kept so that the next push (a
    // dialog shown again, a pull-down opened) takes its storage instead of
    // allocating.
    std::optional<Surface> spare_;
    Id nextId_ = 1;
};

}  // namespace tui::screen
