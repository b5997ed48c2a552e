// Fuzz target: the input is a timed input script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sw::app::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    return 0;
}
