// Drawing on a surface through a window of it: a canvas stands for an area of
// the surface, whose top-left cell is its origin, from which its points
// count, and draws only inside its clip, the part of that area on the surface
// (and inside every canvas it was made from). Nothing drawn through a canvas
// lands outside its clip, so a widget handed a canvas for its rectangle cannot
// draw outside it. The one cell it may change outside is the other half of a
// wide character straddling the clip's edge, when it writes over the half
// inside: the surface never holds half a wide character.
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
    // The area `clip` of the surface (surface coordinates), its top-left cell
    // the origin; it draws on the part of the area on the surface.
    Canvas(Surface& surface, const Rect& clip);

    // The size of the area the canvas stands for: points from {0, 0} to
    // {width - 1, height - 1}. Where the area reaches off the surface (or out
    // of the canvas a sub-canvas was made from), only part of it is drawn.
    Size size() const { return size_; }
    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    // The cells the canvas draws on, in surface coordinates.
    const Rect& clip() const { return clip_; }
    // A canvas for an area of this one (in this canvas's points), clipped to
    // this one; its origin is the area's top-left cell even where that lies
    // outside.
    Canvas sub(const Rect& area) const;

    // The cell at a point of the canvas; outside the clip, a blank.
    const Cell& at(Point point) const;
    // Writes a cell; a wide one only where both its columns are inside the
    // clip.
    void set(Point point, const Cell& cell);
    // Writes text from a point on, cluster by cluster, cut at the clip (a wide
    // character that would straddle the clip's edge is not drawn); the text
    // is cleaned first. Returns the columns the text takes, drawn or not.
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
    Canvas(Surface& surface, const Rect& clip, Point origin, Size size);

    // Canvas points to surface points and areas, clamped rather than wrapped
    // for points far off.
    Point toSurface(Point point) const;
    Rect toSurface(const Rect& area) const;
    // The clip in this canvas's points.
    Rect clipInPoints() const;
    bool inClip(Point point, int width) const;
    int writeText(Point at, std::string_view clean, Style style);

    Surface* surface_;
    Rect clip_;
    Point origin_;
    Size size_;
};

}  // namespace tui::screen
