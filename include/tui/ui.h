// The modern interface layer in one include: dialogs holding widgets, message
// boxes and a menu bar built by value, all in namespace tui::ui. CMake:
// target_link_libraries(app PRIVATE tui::ui); pkg-config: tui-ui.
#pragma once

#include <tui/ui/button.h>
#include <tui/ui/canvas.h>
#include <tui/ui/check_box.h>
#include <tui/ui/dialog.h>
#include <tui/ui/geometry.h>
#include <tui/ui/label.h>
#include <tui/ui/list_box.h>
#include <tui/ui/menu_bar.h>
#include <tui/ui/message_box.h>
#include <tui/ui/radio_group.h>
#include <tui/ui/text_field.h>
#include <tui/ui/theme.h>
#include <tui/ui/widget.h>
