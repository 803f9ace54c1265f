// Moonward: the climb, in a window or headless (see README.md for the flags and scripts).
#include <exception>
#include <iostream>

#include "app/application.h"

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
        return mw::runApplication(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "moonward: stopped by an unexpected error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "moonward: stopped by an unexpected error\n";
    }
    return 1;
}
