/*
 * Edits one line of UTF-8 text beside a label, scrolling it sideways when it is wider than the
 * field. text_ holds the bytes and clusters_ their division into characters; the two are replaced
 * together, because offsets in one point into the other. cursor_ counts clusters while scroll_
 * counts columns, so wide characters and multi-byte ones need the conversions here. Typing,
 * pasting and deleting go through tryEdit(), which checks length and accepts_ before changing
 * anything, and moveCursor() then brings the scroll back in line.
 */
#include <algorithm>
#include <stdexcept>

#include <tui/cp437.h>
#include <tui/ui/text_field.h>

namespace tui::ui {

namespace {

int labelWidthFor(const TextFieldOptions& options, const std::string& label) {
    // A width set in the options wins, even over a longer label, which draw() then cuts. Otherwise
    // the label gets one extra column as a gap, and no label takes no room.
    if (options.labelWidth > 0) return options.labelWidth;
    return label.empty() ? 0 : screen::displayWidth(label) + 1;
}

const TextFieldOptions& checked(const TextFieldOptions& options) {
    if (options.width < 1) throw std::invalid_argument("a text field is at least one cell wide");
    if (options.maxLength < 1)
        throw std::invalid_argument("a text field holds at least one character");
    return options;
}

// The clusters that start before a byte offset: the cursor's index for an
// offset, or just after the cluster the offset falls in.
std::size_t clustersBefore(const std::vector<screen::Cluster>& clusters, std::size_t offset) {
    return static_cast<std::size_t>(std::count_if(
        clusters.begin(), clusters.end(),
        [offset](const screen::Cluster& cluster) { return cluster.offset < offset; }));
}

// What a key types: its character through code page 437, for the printable
// ones; nothing for controls and extended keys.
std::optional<std::string> typedText(KeyCode key) {
    const std::uint8_t character = keyCharacter(key);
    if (character < ' ' || character == 0x7F) return std::nullopt;
    return cp437ToUtf8(std::string(1, static_cast<char>(character)));
}

// The theme's filler is used only if it is one clean character of one column, since draw() fills
// the field with cells of width 1. The view returned may point into the theme, so it must not
// outlive it.
std::string_view emptyCellOf(const Theme& theme) {
    const std::string& empty = theme.fieldEmpty;
    if (screen::isClean(empty) && screen::clusterCount(empty) == 1 &&
        screen::displayWidth(empty) == 1)
        return empty;
    return " ";
}

}  // namespace

bool digitsOnly(const std::string& utf8) {
    // True for empty text too, so a field that accepts digits only can still be cleared.
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TextField::TextField(TextFieldOptions options)
    : Widget({0, 1}),
      label_(screen::cleanText(checked(options).label)),
      labelWidth_(labelWidthFor(options, label_)),
      maxLength_(options.maxLength),
      accepts_(std::move(options.accepts)) {
    // Must come before setText(), whose moveCursor() works out the scroll from the width in
    // bounds().
    resize({labelWidth_ + options.width, 1});
    markLaidOut();
    if (!setText(options.text)) {
        throw std::invalid_argument(
            "the text field \"" + label_ + "\" cannot start with the text \"" +
            screen::cleanText(options.text) + "\": it is too long or not accepted");
    }
}

int TextField::fieldWidth() const {
    return std::max(bounds().width - labelWidth_, 1);
}

std::size_t TextField::byteOffsetOf(std::size_t cluster) const {
    // The index just past the last cluster gives the end of the text, so insertion at the end and
    // deletion of the last cluster need no special case.
    return cluster < clusters_.size() ? clusters_[cluster].offset : text_.size();
}

int TextField::columnOf(std::size_t cluster) const {
    int column = 0;
    for (std::size_t i = 0; i < cluster && i < clusters_.size(); ++i)
        column += clusters_[i].width;
    return column;
}

int TextField::cursorColumn() const {
    const bool full = static_cast<int>(clusters_.size()) == maxLength_;
    // A full field has no room for another character, so no empty cell is kept after the text and
    // the cursor shows on the last cluster instead. maxLength_ is at least 1, so cursor_ - 1
    // cannot wrap here.
    if (full && cursor_ == clusters_.size()) return columnOf(cursor_ - 1);
    return columnOf(cursor_);
}

bool TextField::setText(std::string_view utf8) {
    std::string cleaned = screen::cleanText(utf8);
    std::vector<screen::Cluster> clusters = screen::splitClusters(cleaned);
    if (static_cast<int>(clusters.size()) > maxLength_) return false;
    if (accepts_ && !accepts_(cleaned)) return false;
    text_ = std::move(cleaned);
    clusters_ = std::move(clusters);
    // The old scroll belongs to the old text, so it starts again from 0 before the cursor goes to
    // the end.
    scroll_ = 0;
    moveCursor(clusters_.size());
    invalidate();
    return true;
}

bool TextField::insertText(std::string_view utf8) {
    const std::string inserted = screen::cleanText(utf8);
    if (inserted.empty()) return false;
    const std::size_t at = byteOffsetOf(cursor_);
    return tryEdit(std::string(text_).insert(at, inserted), at + inserted.size());
}

// Column by column, the cursor's cluster stays in view and no more empty
// cells show after the text than the cursor needs; the first column in view
// is always a cluster's start, so no wide character shows by halves.
void TextField::moveCursor(std::size_t index) {
    cursor_ = std::min(index, clusters_.size());
    const int width = fieldWidth();
    const std::size_t count = clusters_.size();
    // The first cluster start at or after a column, or the text's full width if there is none.
    // With widths 1, 2, 1 the starts are 0, 1, 3, and column 2 gives 3.
    const auto startAtOrAfter = [this](int column) {
        for (std::size_t i = 0; i <= clusters_.size(); ++i) {
            if (columnOf(i) >= column) return columnOf(i);
        }
        return columnOf(clusters_.size());
    };
    // One more cell than the text while there is room to type, for the cursor after the last
    // cluster. In a field 5 wide with maxLength_ 10, eight narrow characters need 9 cells, so the
    // scroll can be at most 4.
    const int cells = columnOf(count) + (static_cast<int>(count) < maxLength_ ? 1 : 0);
    scroll_ = std::min(scroll_, startAtOrAfter(std::max(0, cells - width)));
    const int column = cursorColumn();
    const bool onCluster = cursor_ < count || static_cast<int>(count) == maxLength_;
    const int cursorWidth =
        onCluster && count > 0 ? clusters_[std::min(cursor_, count - 1)].width : 1;
    if (column < scroll_) scroll_ = column;
    if (column + cursorWidth > scroll_ + width)
        scroll_ = std::min(startAtOrAfter(column + cursorWidth - width), column);
    invalidate();
}

bool TextField::tryEdit(std::string edited, std::size_t cursorByte) {
    std::vector<screen::Cluster> clusters = screen::splitClusters(edited);
    if (static_cast<int>(clusters.size()) > maxLength_ && clusters.size() > clusters_.size())
        return false;
    if (accepts_ && !accepts_(edited)) return false;
    text_ = std::move(edited);
    clusters_ = std::move(clusters);
    // The cursor is found again from its byte because an edit can join or split clusters, which
    // makes the old index plus the number inserted unreliable.
    moveCursor(clustersBefore(clusters_, cursorByte));
    return true;
}

bool TextField::handleKey(KeyCode key) {
    const std::uint8_t character = keyCharacter(key);
    if (character == keys::BACKSPACE_CHARACTER) {
        if (cursor_ > 0) {
            const std::size_t from = byteOffsetOf(cursor_ - 1);
            // Removes the whole cluster, not one byte: in "añb" with the cursor at 2, "ñ" covers
            // bytes 1 and 2, so two bytes go and the cursor lands at 1. An edit that accepts_
            // refuses leaves the text as it was.
            tryEdit(std::string(text_).erase(from, byteOffsetOf(cursor_) - from), from);
        }
        return true;
    }
    if (std::optional<std::string> typed = typedText(key)) {
        insertText(*typed);
        return true;
    }
    // Other control characters are left unhandled for the caller. Past this point the key has no
    // character, so it can only be an extended one.
    if (character != 0) return false;
    switch (key) {
        case keys::DELETE:
            if (cursor_ < clusters_.size()) {
                const std::size_t from = byteOffsetOf(cursor_);
                tryEdit(std::string(text_).erase(from, byteOffsetOf(cursor_ + 1) - from), from);
            }
            return true;
        case keys::LEFT:
            // The index is unsigned: 0 - 1 would wrap to a huge value that moveCursor() clamps to
            // the end of the text.
            if (cursor_ > 0) moveCursor(cursor_ - 1);
            return true;
        case keys::RIGHT:
            moveCursor(cursor_ + 1);
            return true;
        case keys::HOME:
            moveCursor(0);
            return true;
        case keys::END:
            moveCursor(clusters_.size());
            return true;
        default:
            return false;
    }
}

bool TextField::handleClick(const MouseEvent& mouse) {
    const int cell = relative(mouse).column - labelWidth_;
    if (cell < 0) return true;
    const int column = scroll_ + cell;
    std::size_t index = 0;
    // Stops at the cluster that covers the clicked column, so either half of a wide character
    // selects it; a click past the text gives the end.
    while (index < clusters_.size() && columnOf(index + 1) <= column)
        ++index;
    moveCursor(index);
    return true;
}

// Cluster by cluster, as though typed one after another: what fits and is
// accepted goes in, so a paste longer than the room left fills it.
void TextField::typeText(std::string_view utf8) {
    const std::string typed = screen::cleanText(utf8);
    for (const screen::Cluster& cluster : screen::splitClusters(typed))
        insertText(std::string_view(typed).substr(cluster.offset, cluster.length));
}

bool TextField::handle(const InputEvent& input) {
    if (const TextInput* text = textInputOf(input)) {
        typeText(text->utf8);
        return true;
    }
    if (const MouseEvent* mouse = mouseEventOf(input)) {
        if (mouse->kind != MouseEvent::Kind::LeftClick) return false;
        return handleClick(*mouse);
    }
    const std::optional<KeyCode> key = keyOf(input);
    return key && handleKey(*key);
}

void TextField::resized() {
    // A new width can push the cursor out of view, so the same position is set again to recompute
    // the scroll.
    moveCursor(cursor_);
}

void TextField::draw(Canvas& canvas, const Theme& theme) const {
    const int labelShown = std::min(labelWidth_, screen::displayWidth(label_));
    const Style labelStyle = (focused() ? theme.focused : theme.dialog).style();
    canvas.textInWidth({0, 0}, label_, labelStyle, labelShown);
    canvas.fill(Rect{labelShown, 0, labelWidth_ - labelShown, 1}, theme.dialog.style());
    const int width = fieldWidth();
    const Style fieldStyle = theme.field.style();
    canvas.fill(Rect{labelWidth_, 0, width, 1}, screen::Cell(emptyCellOf(theme), 1, fieldStyle));
    for (std::size_t i = 0, column = 0; i < clusters_.size(); ++i) {
        const screen::Cluster& cluster = clusters_[i];
        const int shownAt = static_cast<int>(column) - scroll_;
        column += static_cast<std::size_t>(cluster.width);
        if (shownAt < 0) continue;
        // A wide character that would be cut at the right edge is left out, and the filler drawn
        // above shows in its place.
        if (shownAt + cluster.width > width) break;
        canvas.set({labelWidth_ + shownAt, 0},
                   screen::Cell(std::string_view(text_).substr(cluster.offset, cluster.length),
                                cluster.width, fieldStyle));
    }
}

std::optional<Point> TextField::cursor() const {
    return Point{bounds().column + labelWidth_ + cursorColumn() - scroll_, bounds().row};
}

}  // namespace tui::ui
