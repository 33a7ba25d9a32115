#include <algorithm>

#include <tui/ui/canvas.h>
#include <tui/ui/label.h>

namespace tui::ui {

Label::Label(LabelOptions options) : Label(requireCp437(options.text, "label"), options.width) {}

Label::Label(std::string cp437, int width)
    : Widget({width > 0 ? width : static_cast<int>(cp437.size()), 1}), text_(std::move(cp437)) {
    text_.resize(std::min(text_.size(), static_cast<std::size_t>(bounds().width)));
}

void Label::setText(std::string_view utf8) {
    text_ = requireCp437(utf8, "label");
    text_.resize(std::min(text_.size(), static_cast<std::size_t>(bounds().width)));
    invalidate();
}

std::string Label::text() const {
    return toUtf8(text_);
}

void Label::draw(const Theme& theme) const {
    putText(bounds().topLeft(), text_, theme.dialog, bounds().width);
}

bool Label::handle(const InputEvent&) {
    return false;
}

}  // namespace tui::ui
