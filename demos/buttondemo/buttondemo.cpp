#include "buttondemo.h"

#include <tui/button.h>

namespace buttondemo {

// No background and no clearing: the button is drawn over whatever the
// screen shows and stays there once the program has ended.
int run() {
    tui::Button button("OK", 0, 0);
    button.show();
    button.press();
    return 0;
}

}  // namespace buttondemo
