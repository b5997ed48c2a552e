// The seaward program.
#include "app/cli.h"
#include "app/window_options.h"

#ifdef SEAWARD_WITH_WINDOW
#include "app/desktop/desktop.h"
#endif

// The window runner is installed before runCli starts, whose result is the exit status.
int main(int argc, char** argv) {
#ifdef SEAWARD_WITH_WINDOW
    sw::app::setWindowRunner(sw::app::runDesktop);
#endif
    return sw::app::runCli(argc, argv);
}
