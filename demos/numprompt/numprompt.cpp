#include "numprompt.h"

#include <cstdint>

#include <tui/console.h>
#include <tui/input_box.h>
#include <tui/message_box.h>
#include <tui/number_text.h>
#include <tui/painting.h>

namespace numprompt {
namespace {

// The whole number counts, however many digits it has: a long run of digits
// saturates rather than wrapping round into the range.
bool inRange(std::int64_t number) {
    return number > 0 && number < 20;
}

}  // namespace

int run() {
    tui::paintDesktop();
    {
        tui::InputBox prompt("Input number: (0 < n < 20)", "0");
        tui::MessageBox outOfRange("Number out of range!", "Ok");
        prompt.show();
        for (;;) {
            prompt.edit();
            // The field ends in its empty cells, which stop the digits.
            if (inRange(tui::readWholeNumber(prompt.text()))) break;
            outOfRange.run();
        }
        prompt.hide();
        tui::clearScreen();
    }
    return 0;
}

}  // namespace numprompt
