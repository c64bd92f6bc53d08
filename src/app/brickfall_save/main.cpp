/*
 * Passes the arguments, less the program name, to runSaveTool().
 */
#include <iostream>

#include "app/brickfall_save/save_tool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return bf::app::runSaveTool({argv + 1, argv + argc}, std::cout, std::cerr);
}
