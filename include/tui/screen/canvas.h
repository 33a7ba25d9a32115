// Drawing on a surface through a window of it: a canvas has a clip rectangle
// on the surface and an origin, its top-left cell, from which its points
// count. Nothing drawn through a canvas ever lands outside its clip, so a
// widget handed a canvas for its rectangle cannot draw outside it.
#pragma once

#include <cstdint>
#include <string_view>

#include <tui/screen/cell.h>
#include <tui/screen/colour.h>
#include <tui/screen/geometry.h>
#include <tui/screen/surface.h>

namespace tui::screen {

enum class FrameStyle : std::uint8_t { Double, Single };

class Canvas {
  public:
    // The whole surface.
    explicit Canvas(Surface& surface);
    // The part of the surface inside `clip` (surface coordinates; cut to the
    // surface), with its top-left cell as the origin.
    Canvas(Surface& surface, const Rect& clip);

    // The size of the clip: points from {0, 0} to {width - 1, height - 1}.
    Size size() const { return clip_.size(); }
    Rect bounds() const { return {0, 0, clip_.width, clip_.height}; }
    // The canvas's clip in surface coordinates.
    const Rect& clip() const { return clip_; }
    // A canvas for an area of this one (in this canvas's points), clipped to
    // this one; its origin is the area's top-left cell even where that lies
    // outside.
    Canvas sub(const Rect& area) const;

    // The cell at a point of the canvas; outside the clip, a blank.
    const Cell& at(Point point) const;
    void set(Point point, const Cell& cell);
    // Writes text from a point on, cluster by cluster, cut at the clip (a wide
    // character that would straddle the clip's edge is not drawn); the text
    // is cleaned first. Returns the columns it took.
    int text(Point at, std::string_view utf8, Style style);
    // Text in exactly `width` columns: cut with "…" (fitToWidth) or padded
    // with spaces in the style.
    void textInWidth(Point at, std::string_view utf8, Style style, int width);
    // Every cell of the area gets the cell.
    void fill(const Rect& area, const Cell& cell);
    // Every cell of the area a space in the style.
    void fill(const Rect& area, Style style);
    // Every cell of the area keeps its character and takes the style.
    void recolour(const Rect& area, Style style);
    // The box characters on the outermost cells of the area.
    void frame(const Rect& area, Style style, FrameStyle frameStyle);
    // A title on the area's top row, centred, with a space either side, cut
    // with "…" where the row is too short.
    void title(const Rect& area, std::string_view utf8, Style style);

  private:
    Point toSurface(Point point) const {
        return {origin_.column + point.column, origin_.row + point.row};
    }

    Surface* surface_;
    Rect clip_;
    Point origin_;
};

}  // namespace tui::screen
