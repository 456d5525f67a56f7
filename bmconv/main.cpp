/*
 * Passes the arguments through CommandLine::parse to Converter::run and turns exceptions into a
 * message on standard error and an exit status. An MbmError exits with the number of its kind,
 * other standard exceptions with 1.
 */
#include "CommandLine.h"
#include "Converter.h"
#include "FileIo.h"
#include "MbmError.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <thread>

namespace {

// Tests set LUMAPLATE_BMCONV_STOP_AT to a step of writing a file ("created",
// "written") to find the program waiting there, and kill it.
void stopIfAsked(const char* step)
{
    const char* wanted = std::getenv("LUMAPLATE_BMCONV_STOP_AT");
    if (!wanted || std::strcmp(wanted, step) != 0) return;
    std::cerr << "bmconv: stopped at " << step << std::endl;
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Set before the run, so that the hook is in place when the first file is written.
    if (std::getenv("LUMAPLATE_BMCONV_STOP_AT")) lumaplate::mbm::FileIo::setStepHook(stopIfAsked);
    try {
        return Converter::run(CommandLine::parse(args), std::cout);
    } catch (const lumaplate::mbm::MbmError& e) {
        std::cout.flush();
        std::cerr << e.what() << std::endl;
        return static_cast<int>(e.kind());
    } catch (const std::bad_alloc&) {
        // Must come before std::exception, its base class, which would otherwise catch it.
        std::cerr << "bmconv: out of memory" << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "bmconv: " << e.what() << std::endl;
        return 1;
    }
}
