#include "box_run.h"

namespace both_builds {

BoxRun runDemoBuildBox(const char* message) {
    tui::MessageBox box(message, "OK");
    return runBox(box);
}

}  // namespace both_builds
