// The seaward program.
#include "app/cli.h"

int main(int argc, char** argv) {
    return sw::app::runCli(argc, argv);
}
